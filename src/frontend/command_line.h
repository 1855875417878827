// The historic command line: at most two words, of which a "/P" word names a station to
// trace ("/P:0000C0A1B2C3").
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace orvane {

struct Console;
struct AnalysisParameters;

using CommandWords = std::array<std::string, 2>;

// Splits the command line tail at spaces and tabs into at most two words; the rest is
// ignored.
CommandWords SplitCommandLine(std::string_view tail);

// Sets traceKey (6 bytes per "/P" word) and traceText from the words and, with a console,
// writes the panel line "Tracing address" on row 16.
void ReadTraceOption(const CommandWords& words, AnalysisParameters& parameters, Console* console);

}  // namespace orvane

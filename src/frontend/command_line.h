// The historic command line: at most two words, of which a "/P" word names a station to
// trace ("/P:0000C0A1B2C3").
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace orvane {

struct AnalysisParameters;

using CommandWords = std::array<std::string, 2>;

// Splits the command line tail at spaces and tabs into at most two words; the rest is
// ignored.
CommandWords SplitCommandLine(std::string_view tail);

// The station address of a "/P" word: up to 12 characters after "/P" and one more,
// upper-cased ("/p:0000c0a1b2c3" gives "0000C0A1B2C3"); empty for any other word.
std::string TraceAddressOf(const std::string& word);

// Sets traceKey (6 bytes per "/P" word) and traceText (the address of the last) from the
// words.
void ReadTraceOption(const CommandWords& words, AnalysisParameters& parameters);

}  // namespace orvane

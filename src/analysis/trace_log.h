// trace.log: one line for every session of the station traced from the command line.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/output_file.h"

namespace orvane {

inline constexpr const char* kTraceLogName = "trace.log";

// Lines 1-11: the publisher, the title, the traced address and the column heads.
void WriteTraceHeader(OutputFile& log, std::string_view traceText);
// "ObjectID start to finish minutes prime" for one closed session, 54 characters.
std::string TraceLine(std::string_view startTime, std::string_view eventTime, int32_t minutes,
                      int32_t primeMinutes, const std::array<uint8_t, 4>& clientId);
void WriteTraceLine(OutputFile& log, std::string_view startTime, std::string_view eventTime,
                    int32_t minutes, int32_t primeMinutes,
                    const std::array<uint8_t, 4>& clientId);
// A blank line, the publisher notice and a form feed.
void WriteTraceClosing(OutputFile& log);

// Upper-case hexadecimal of bytes, two digits each.
std::string HexText(const uint8_t* bytes, size_t count);

}  // namespace orvane

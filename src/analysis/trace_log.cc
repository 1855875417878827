/*
 * Writes trace.log: a header naming the traced address, one fixed-width line for each closed
 * session, and a closing notice. Callers write them in that order. TraceLine builds the session
 * line as a string, so it can be checked without a file. Each line starts with the four-byte
 * client ID in hexadecimal.
 */
#include "analysis/trace_log.h"

#include "platform/number_text.h"
#include "platform/version.h"
#include "records/event_format.h"

namespace orvane {

std::string HexText(const uint8_t* bytes, size_t count) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  // The high nibble is written first and the low nibble second, so 0x2A becomes "2A". A count of
  // zero gives an empty string.
  for (size_t i = 0; i < count; ++i) {
    text += kDigits[bytes[i] >> 4];
    text += kDigits[bytes[i] & 15];
  }
  return text;
}

void WriteTraceHeader(OutputFile& log, std::string_view traceText) {
  WriteLine(log, " ");
  WriteLine(log, std::string("Orvane v") + kVersion);
  WriteLine(log, " ");
  WriteLine(log, "TRACE BY STATION ADDRESS");
  WriteLine(log, "========================");
  WriteLine(log, " ");
  WriteLine(log, "Traced address: " + std::string(traceText));
  WriteLine(log, "                                          All   Prime");
  WriteLine(log, "                                          time   time");
  WriteLine(log, "ObjectID Session start/finish (mm/dd/yy) (mins) (mins)");
  WriteLine(log, "-------- -------------------------------- -----  -----");
}

std::string TraceLine(std::string_view startTime, std::string_view eventTime, int32_t minutes,
                      int32_t primeMinutes, const std::array<uint8_t, 4>& clientId) {
  // The first 14 characters are "dd/mm/yy hh:mm", so the seconds of the finish time are dropped.
  const std::string start(startTime.substr(0, 14));
  const std::string finish(eventTime.substr(0, 14));
  // The columns are 8 + 1 + 14 + 4 + 14 + 6 + 1 + 6 = 54 characters wide. There is no space before
  // the minutes column, so a full six-character number joins the finish time.
  return HexText(clientId.data(), 4) + " " + MonthFirst(start, 14) + " to " +
         MonthFirst(finish, 14) + WholeInColumns(minutes, 6) + " " +
         WholeInColumns(primeMinutes, 6);
}

void WriteTraceLine(OutputFile& log, std::string_view startTime, std::string_view eventTime,
                    int32_t minutes, int32_t primeMinutes,
                    const std::array<uint8_t, 4>& clientId) {
  WriteLine(log, TraceLine(startTime, eventTime, minutes, primeMinutes, clientId));
}

void WriteTraceClosing(OutputFile& log) {
  WriteLine(log, " ");
  WriteLine(log, std::string("Orvane v") + kVersion + " - station trace complete");
  // The form feed ends the run's page, so the next run appended to the file starts on a new page.
  WriteLine(log, "\f");
}

}  // namespace orvane

/*
 * Reads the old two-word command line. SplitCommandLine cuts the tail into words, and each "/P"
 * word then gives the station address to trace, kept both as text and as 6 bytes of hex value.
 * ReadTraceOption clears traceKey first and appends 6 bytes per "/P" word, while traceText keeps
 * the last address.
 */
#include "frontend/command_line.h"

#include "analysis/analysis_parameters.h"
#include "platform/ascii_case.h"

namespace orvane {

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  // Anything outside 0-9 and A-F counts as 0; the address arrives upper-cased, so lower-case hex
  // letters still read.
  return 0;
}

}  // namespace

CommandWords SplitCommandLine(std::string_view tail) {
  CommandWords words;
  int count = 0;
  bool inWord = false;
  for (char c : tail) {
    if (c == ' ' || c == '\t') {
      inWord = false;
      continue;
    }
    if (!inWord) {
      // A third word stops the scan, and the rest of the tail is dropped.
      if (count == 2) break;
      ++count;
      inWord = true;
    }
    words[count - 1] += c;
  }
  return words;
}

std::string TraceAddressOf(const std::string& word) {
  if (word.size() <= 3 || word[0] != '/' || AsciiUpper(word[1]) != 'P') return "";
  // Skips "/P" and the single character after it (":" or "=" in the tests), then keeps up to 12
  // characters.
  return AsciiUpperCased(std::string_view(word).substr(3, 12));
}

void ReadTraceOption(const CommandWords& words, AnalysisParameters& parameters) {
  parameters.traceKey.clear();
  for (const std::string& word : words) {
    const std::string address = TraceAddressOf(word);
    if (address.empty()) continue;
    for (size_t i = 0; i < 12; i += 2) {
      // A short address is padded with zero nibbles: "12" gives 0x12 and then five zero bytes.
      const int high = i < address.size() ? HexValue(address[i]) : 0;
      const int low = i + 1 < address.size() ? HexValue(address[i + 1]) : 0;
      parameters.traceKey += static_cast<char>(high * 16 + low);
    }
    parameters.traceText = address;
  }
}

}  // namespace orvane

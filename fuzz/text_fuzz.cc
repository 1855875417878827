// Text read from outside and shown to the user: the bounded line reader on arbitrary file
// content, checked against a plain split of the bytes at line feeds, and the escaping of
// the same bytes for a terminal, which must leave no control byte and only valid UTF-8.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_workdir.h"
#include "platform/line_reader.h"
#include "platform/terminal_text.h"

namespace {

using namespace orvane;

// What the reader must answer: every piece between line feeds, "<long>" for one over the
// limit (a CR before the line feed not counted), nothing for an empty last piece.
std::vector<std::string> Expected(std::string_view bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < bytes.size()) {
    const size_t end = bytes.find('\n', start);
    const bool ended = end != std::string_view::npos;
    const std::string_view line = bytes.substr(start, (ended ? end : bytes.size()) - start);
    const size_t counted = ended && line.ends_with('\r') ? line.size() - 1 : line.size();
    lines.push_back(counted > kLongestLine ? "<long>" : std::string(line));
    start = ended ? end + 1 : bytes.size();
  }
  return lines;
}

void CheckSafe(std::string_view text) {
  const std::string safe = TerminalSafe(text);
  for (size_t i = 0; i < safe.size(); ++i) {
    const uint8_t byte = static_cast<uint8_t>(safe[i]);
    if (byte < 0x20 || byte == 0x7F) __builtin_trap();
    if (byte >= 0x80 && byte < 0xC0) __builtin_trap();  // a continuation without its lead
    const size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
    if (i + length > safe.size()) __builtin_trap();
    for (size_t k = 1; k < length; ++k) {
      if ((static_cast<uint8_t>(safe[i + k]) & 0xC0) != 0x80) __builtin_trap();
    }
    if (byte == 0xC2 && static_cast<uint8_t>(safe[i + 1]) < 0xA0) __builtin_trap();  // C1
    i += length - 1;
  }
  // Printable ASCII passes as it is.
  bool plain = true;
  for (const char c : text) plain = plain && c >= 0x20 && c < 0x7F;
  if (plain && safe != text) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  orvane_fuzz::EnterWorkDirectory();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  orvane_fuzz::WriteWholeFile("lines.txt", bytes);
  LineReader reader;
  std::string error, line;
  if (!OpenLineReader(reader, "lines.txt", &error)) __builtin_trap();
  std::vector<std::string> lines;
  for (LineKind kind; (kind = NextLine(reader, &line)) != LineKind::kEnd;) {
    if (kind == LineKind::kLine && line.size() > kLongestLine + 1) __builtin_trap();
    lines.push_back(kind == LineKind::kTooLong ? "<long>" : line);
  }
  CloseLineReader(reader);
  if (!reader.error.empty() || lines != Expected(bytes)) __builtin_trap();
  CheckSafe(bytes);
  return 0;
}

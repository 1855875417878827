/*
 * Builds the CSV cells, JSON strings, zero-padded texts and shortest-decimal floats declared in
 * the header.
 */
#include "export/text_fields.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>

namespace orvane {

std::string CsvField(std::string_view text) {
  // Only a comma, quote mark, CR or LF forces quoting; an empty text stays empty.
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string cell = "\"";
  for (char c : text) {
    cell += c;
    if (c == '"') cell += '"';
  }
  return cell + '"';
}

ChunkedText MakeChunkedText(std::string_view text) {
  ChunkedText chunked;
  chunked.size = text.size();
  // Rounds up to whole chunks: 33 bytes take 64, 32 take 32.
  chunked.bytes.assign((text.size() + ChunkedText::kChunk - 1) / ChunkedText::kChunk *
                           ChunkedText::kChunk,
                       '\0');
  std::copy(text.begin(), text.end(), chunked.bytes.begin());
  return chunked;
}

double ShortestDecimal(float value) {
  char text[32];
  // One byte is held back for the terminator that strtod needs.
  const auto end = std::to_chars(text, text + sizeof text - 1, value).ptr;
  *end = '\0';
  return std::strtod(text, nullptr);
}

std::string JsonString(std::string_view text) {
  return nlohmann::json(std::string(text))
      .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace orvane

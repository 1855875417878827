// Fields of the machine-readable outputs: CSV cells by RFC 4180, JSON strings by the JSON
// library, hexadecimal keys and whole numbers written straight into a line.
#pragma once

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

namespace orvane {

// The text as one CSV cell: between quote marks, inner quotes doubled, when it holds a
// comma, a quote mark or a line break; otherwise as it is.
std::string CsvField(std::string_view text);

// The text as a JSON string with its quote marks; bytes that are not UTF-8 become U+FFFD.
std::string JsonString(std::string_view text);

// The float as the double of its shortest decimal form, so that a percentage computed in
// single precision reads 12.5 or 33.33333 rather than the digits of its binary value.
double ShortestDecimal(float value);

// Upper-case hexadecimal digits of count bytes; returns the end.
inline char* PutHex(char* at, const uint8_t* bytes, size_t count) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  for (size_t i = 0; i < count; ++i) {
    *at++ = kDigits[bytes[i] >> 4];
    *at++ = kDigits[bytes[i] & 15];
  }
  return at;
}

// The decimal digits of a whole number (a minus sign first when negative); returns the end.
inline char* PutWhole(char* at, int64_t value) {
  return std::to_chars(at, at + 24, value).ptr;
}

inline char* PutText(char* at, std::string_view text) {
  for (char c : text) *at++ = c;
  return at;
}

}  // namespace orvane

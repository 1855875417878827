// Fields of the machine-readable outputs: CSV cells by RFC 4180, JSON strings by the JSON
// library, hexadecimal keys and whole numbers written straight into a line.
#pragma once

#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

// The text as one CSV cell: between quote marks, inner quotes doubled, when it holds a
// comma, a quote mark or a line break; otherwise as it is.
std::string CsvField(std::string_view text);

// The text as a JSON string with its quote marks; bytes that are not UTF-8 become U+FFFD.
std::string JsonString(std::string_view text);

// The float as the double of its shortest decimal form, so that a percentage computed in
// single precision reads 12.5 or 33.33333 rather than the digits of its binary value.
double ShortestDecimal(float value);

// Two-character texts of the numbers 0 to 255: hexadecimal digits, and the decimal
// digits of 0 to 99.
struct DigitPairs {
  char hex[256][2];
  char decimal[100][2];
};
inline constexpr DigitPairs kDigitPairs = [] {
  DigitPairs pairs{};
  constexpr char kHex[] = "0123456789ABCDEF";
  for (int i = 0; i < 256; ++i) {
    pairs.hex[i][0] = kHex[i >> 4];
    pairs.hex[i][1] = kHex[i & 15];
  }
  for (int i = 0; i < 100; ++i) {
    pairs.decimal[i][0] = static_cast<char>('0' + i / 10);
    pairs.decimal[i][1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

// Upper-case hexadecimal digits of count bytes; returns the end.
inline char* PutHex(char* at, const uint8_t* bytes, size_t count) {
  for (size_t i = 0; i < count; ++i, at += 2) std::memcpy(at, kDigitPairs.hex[bytes[i]], 2);
  return at;
}

// The decimal digits of a whole number (a minus sign first when negative); returns the end.
inline char* PutWhole(char* at, int64_t value) {
  // Most minutes of a session have one or two digits.
  if (static_cast<uint64_t>(value) < 10) {
    *at = static_cast<char>('0' + value);
    return at + 1;
  }
  if (static_cast<uint64_t>(value) < 100) {
    std::memcpy(at, kDigitPairs.decimal[value], 2);
    return at + 2;
  }
  if (static_cast<uint64_t>(value) < 10000) {
    const int64_t high = value / 100;
    if (high < 10) {
      *at++ = static_cast<char>('0' + high);
    } else {
      std::memcpy(at, kDigitPairs.decimal[high], 2);
      at += 2;
    }
    std::memcpy(at, kDigitPairs.decimal[value % 100], 2);
    return at + 2;
  }
  return std::to_chars(at, at + 24, value).ptr;
}

inline char* PutText(char* at, std::string_view text) {
  std::memcpy(at, text.data(), text.size());
  return at + text.size();
}

// A text kept with room after it to a whole number of chunks, so that it is copied a chunk
// at a time with no call: a listing puts the same few texts millions of times.
struct ChunkedText {
  static constexpr size_t kChunk = 32;
  std::vector<char> bytes;  // the text, then zeros to a multiple of kChunk
  size_t size = 0;
};

ChunkedText MakeChunkedText(std::string_view text);

// Puts the text; the room at at must reach to the end of its last chunk.
inline char* PutChunked(char* at, const ChunkedText& text) {
  for (size_t i = 0; i < text.size; i += ChunkedText::kChunk) {
    std::memcpy(at + i, text.bytes.data() + i, ChunkedText::kChunk);
  }
  return at + text.size;
}

}  // namespace orvane

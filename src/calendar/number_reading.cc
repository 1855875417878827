#include "calendar/number_reading.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <limits>

namespace orvane {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

size_t SkipDigits(std::string_view text, size_t at) {
  while (at < text.size() && IsDigit(text[at])) ++at;
  return at;
}

// The digits (and point) were checked already; only the size of the value can go wrong. A
// value too large for a float reads as infinity, one too small as zero.
float ConvertUnsigned(std::string_view number) {
  float value = 0.0f;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value,
                                            std::chars_format::fixed);
  (void)end;
  if (error == std::errc::result_out_of_range) {
    const size_t point = number.find('.');
    const std::string_view whole = number.substr(0, point);
    const bool large = whole.find_first_not_of('0') != std::string_view::npos;
    return large ? std::numeric_limits<float>::infinity() : 0.0f;
  }
  return value;
}

}  // namespace

float ReadNumber(std::string_view text) {
  size_t at = 0;
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
    negative = text[at] == '-';
    ++at;
  }
  const size_t start = at;
  at = SkipDigits(text, at);
  size_t digits = at - start;
  if (at < text.size() && text[at] == '.') {
    const size_t afterPoint = SkipDigits(text, at + 1);
    digits += afterPoint - (at + 1);
    at = afterPoint;
  }
  if (digits == 0) return 0.0f;
  // The sign is applied here: the conversion takes "5." and ".5" but no leading "+".
  const float value = ConvertUnsigned(text.substr(start, at - start));
  return negative ? -value : value;
}

bool BeginsWithNumber(std::string_view text) {
  size_t at = 0;
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
  if (at < text.size() && text[at] == '.') ++at;
  return at < text.size() && IsDigit(text[at]);
}

float ReadField(std::string_view text, int first) {
  if (first < 1 || static_cast<size_t>(first) > text.size()) return 0.0f;
  return ReadNumber(text.substr(first - 1, 2));
}

int64_t RoundByTheFullRule(double value) {
  if (std::isnan(value)) return 0;
  // 2^63 is exactly representable; anything at or beyond it saturates.
  constexpr double kLimit = 9223372036854775808.0;
  if (value >= kLimit) return std::numeric_limits<int64_t>::max();
  if (value < -kLimit) return std::numeric_limits<int64_t>::min();
  const double below = std::floor(value);
  const double fraction = value - below;
  double rounded = below;
  if (fraction > 0.5) {
    rounded = below + 1.0;
  } else if (fraction == 0.5) {
    rounded = std::fmod(below, 2.0) == 0.0 ? below : below + 1.0;
  }
  if (rounded >= kLimit) return std::numeric_limits<int64_t>::max();
  return static_cast<int64_t>(rounded);
}

}  // namespace orvane

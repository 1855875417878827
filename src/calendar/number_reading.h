// Reading numbers from short texts, the one rule used for every typed or stored number.
#pragma once

#include <cstdint>
#include <string_view>

namespace orvane {

// Blanks (space, tab) skipped, an optional sign, digits, an optional point with digits, as
// far as they go; at least one digit in all. 0 when the text does not begin with a number.
// ".5" reads 0.5, "5." reads 5, "1e3" reads 1, "ab" reads 0.
float ReadNumber(std::string_view text);
// True when the text begins with a number by that rule (so "00" does, "ab" does not).
bool BeginsWithNumber(std::string_view text);

// The number read from characters first..first+1 (1-based) of a text, fewer when the text
// is shorter: a two-character field of a date or time text.
float ReadField(std::string_view text, int first);

// A real as a whole number: to the nearest, an exact half to the even neighbour. Most values
// rounded are whole already: those are answered inline, every other one by the full rule.
int64_t RoundByTheFullRule(double value);
inline int64_t RoundHalfEven(double value) {
  if (value > -1e15 && value < 1e15) {
    const auto whole = static_cast<int64_t>(value);
    if (static_cast<double>(whole) == value) return whole;
  }
  return RoundByTheFullRule(value);
}

}  // namespace orvane

/*
 * Tests the number-reading rule on short texts: how far a leading number is read, saturation
 * beyond float range, two-character fields at 1-based positions, and half-even rounding with its
 * saturating limits. Each test walks a table of cases and streams the failing input.
 */
#include "calendar/number_reading.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace orvane {
namespace {

// Only space and tab are skipped, so "\n1" reads 0. A sign must touch the digits, so "- 1" and
// "+-1" read 0. No exponent is read, so "1e3" is 1. 16777217 reads as 16777216, the nearest float.
TEST(ReadNumberTest, ReadsTheLeadingNumberAsFarAsItGoes) {
  const struct {
    const char* text;
    float value;
  } cases[] = {
      {"1e3", 1.0f},      {".5", 0.5f},
      {"5.", 5.0f},       {"-1", -1.0f},
      {" \t+8", 8.0f},    {"8:", 8.0f},
      {"8/", 8.0f},       {"08", 8.0f},
      {"12.25x", 12.25f}, {"1.2.3", 1.2f},
      {"  -.5", -0.5f},   {"0.1", 0.1f},
      {"ab", 0.0f},       {"", 0.0f},
      {".", 0.0f},        {"-", 0.0f},
      {"+.", 0.0f},       {"- 1", 0.0f},
      {"+-1", 0.0f},      {"\n1", 0.0f},
      {"007.50", 7.5f},   {"16777217", 16777216.0f},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReadNumber(c.text), c.value) << '"' << c.text << '"';
  }
}

// Fifty nines exceed the largest float and read as infinity, keeping the sign. A 1 at the 61st
// decimal place is below the smallest float and reads 0.
TEST(ReadNumberTest, NumbersBeyondFloatRangeSaturate) {
  EXPECT_EQ(ReadNumber(std::string(50, '9')), std::numeric_limits<float>::infinity());
  EXPECT_EQ(ReadNumber("-" + std::string(50, '9')), -std::numeric_limits<float>::infinity());
  EXPECT_EQ(ReadNumber("0." + std::string(60, '0') + "1"), 0.0f);
}

// A field past the text's end or at position 0 reads 0: "01/02/9" has 7 characters, so position 8
// is past it.
TEST(ReadFieldTest, ReadsTwoCharactersFromAOneBasedPosition) {
  const struct {
    const char* text;
    int first;
    float value;
  } cases[] = {
      {"08/15/96", 1, 8.0f}, {"08/15/96", 4, 15.0f}, {"08/15/96", 7, 96.0f}, {"123", 1, 12.0f},
      {"01/02/9", 7, 9.0f},  {"01/02/9", 8, 0.0f},   {"01/02/", 7, 0.0f},    {"", 1, 0.0f},
      {"12", 0, 0.0f},       {" 8:30", 1, 8.0f},     {"ab:cd", 4, 0.0f},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReadField(c.text, c.first), c.value) << '"' << c.text << "\" at " << c.first;
  }
}

// 0.49999999999999994, the largest double below one half, must round to 0. 4503599627370497 is
// 2^52 + 1, beyond the inline 1e15 range, and comes back whole from the full rule.
TEST(RoundHalfEvenTest, RoundsToNearestAndHalvesToEven) {
  const struct {
    double value;
    int64_t whole;
  } cases[] = {
      {0.5, 0},
      {1.5, 2},
      {2.5, 2},
      {-0.5, 0},
      {-1.5, -2},
      {-2.5, -2},
      {2.49, 2},
      {2.51, 3},
      {-2.51, -3},
      {7.0, 7},
      {-7.0, -7},
      {0.49999999999999994, 0},
      {4503599627370497.0, 4503599627370497},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RoundHalfEven(c.value), c.whole) << c.value;
  }
}

// NaN rounds to 0, and values beyond the int64 range, infinity among them, take the nearest limit.
TEST(RoundHalfEvenTest, OutOfRangeValuesSaturate) {
  EXPECT_EQ(RoundHalfEven(std::nan("")), 0);
  EXPECT_EQ(RoundHalfEven(1e30), std::numeric_limits<int64_t>::max());
  EXPECT_EQ(RoundHalfEven(-1e30), std::numeric_limits<int64_t>::min());
  EXPECT_EQ(RoundHalfEven(std::numeric_limits<double>::infinity()),
            std::numeric_limits<int64_t>::max());
}

}  // namespace
}  // namespace orvane

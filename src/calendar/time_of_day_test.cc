/*
 * Checks the "hh:mm" validator, the split into hour and minute, and the prime-day length,
 * including the odd texts that the checks let through.
 */
#include "calendar/time_of_day.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

// "99:0:" passes the length and colon tests and fails only on hour 99; "0:830" fails because its
// colon is at index 1.
TEST(ValidateTimeOfDayTest, ChecksLengthColonAndUpperBoundsOnly) {
  const struct {
    const char* text;
    bool valid;
  } cases[] = {
      {"00:00", true},   {"23:59", true},  {"08:05", true}, {"ab:cd", true},
      {" 8:30", true},   {"-1:30", true},  {"08:-5", true}, {"24:00", false},
      {"12:60", false},  {"23:99", false}, {"8:30", false}, {"08.30", false},
      {"08:300", false}, {"0:830", false}, {"", false},     {"99:0:", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ValidateTimeOfDay(c.text), c.valid) << '"' << c.text << '"';
  }
}

TEST(TimeOfDayPartsTest, SplitsHourAndMinuteOfOddTexts) {
  EXPECT_EQ(HourPart("16:30"), 16.0f);
  EXPECT_EQ(MinutePart("16:30"), 30.0f);
  EXPECT_EQ(HourPart("ab:cd"), 0.0f);
  EXPECT_EQ(MinutePart("ab:cd"), 0.0f);
  EXPECT_EQ(HourPart(" 8:30"), 8.0f);
  EXPECT_EQ(HourPart("-1:30"), -1.0f);
}

// "-1:30" to "00:00" traces as (0 - -1) x 60 + (0 - 30) = 30; "08:45" to "09:10" as 60 + (10 - 45)
// = 25.
TEST(PrimeDayMinutesTest, EndMinusStartInMinutesEitherSign) {
  EXPECT_EQ(PrimeDayMinutes("08:00", "16:30"), 510.0f);
  EXPECT_EQ(PrimeDayMinutes("16:30", "08:00"), -510.0f);
  EXPECT_EQ(PrimeDayMinutes("09:15", "09:15"), 0.0f);
  EXPECT_EQ(PrimeDayMinutes("08:45", "09:10"), 25.0f);
  EXPECT_EQ(PrimeDayMinutes("-1:30", "00:00"), 30.0f);
}

}  // namespace
}  // namespace orvane

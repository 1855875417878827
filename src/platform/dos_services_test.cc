#include "platform/dos_services.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

TEST(WeekdayOfDate, GregorianWeekdaysAndRefusedDates) {
  struct Case {
    int day, month, year, expected;
  } cases[] = {
      {29, 2, 1996, 4},                      // a Thursday in a leap year
      {29, 2, 1997, 255},                    // no such day
      {1, 1, 1979, 255},                     // before the range
      {1, 1, 1980, 2},                       // first day of the range, a Tuesday
      {31, 12, 2099, 4},                     // last day of the range, a Thursday
      {1, 1, 2100, 255},  {29, 2, 2000, 2},  // 2000 is a leap year
      {31, 12, 1992, 4},  {0, 5, 1996, 255}, {31, 4, 1996, 255},
      {1, 13, 1996, 255}, {3, 3, 1996, 0},  // a Sunday
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WeekdayOfDate(c.day, c.month, c.year), c.expected)
        << c.month << "/" << c.day << "/" << c.year;
  }
}

}  // namespace
}  // namespace orvane

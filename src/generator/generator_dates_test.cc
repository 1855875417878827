/*
 * Checks the serial-day mapping against the calendar. One test walks all 2557 serials, requiring
 * each to be the next date and to round-trip through SerialOfDate. Others check fixed dates and
 * weekdays across the leap day and the wrap, and which strings ParseGeneratorDate accepts.
 */
#include "generator/generator_dates.h"

#include <gtest/gtest.h>

#include "calendar/calendar.h"

namespace orvane {
namespace {

TEST(GeneratorDatesTest, EverySerialDayIsTheNextDate) {
  // Starting from 12/31/92 means serial 0 must pass as the first month of the next year.
  GeneratorDate previous{92, 12, 31};
  for (uint64_t serial = 0; serial < 7 * 365 + 1; ++serial) {
    const GeneratorDate date = DateOfSerial(serial);
    const bool nextDay =
        date.year == previous.year && date.month == previous.month && date.day == previous.day + 1;
    // Any day 1 passes as a new month; whether the day before was the last of its month is not
    // checked here.
    const bool nextMonth =
        date.day == 1 && ((date.year == previous.year && date.month == previous.month + 1) ||
                          (date.year == previous.year + 1 && date.month == 1));
    ASSERT_TRUE(nextDay || nextMonth) << serial;
    ASSERT_EQ(SerialOfDate(date), static_cast<int>(serial));
    previous = date;
  }
  EXPECT_EQ(previous.year, 99);
  EXPECT_EQ(previous.month, 12);
  EXPECT_EQ(previous.day, 31);
}

TEST(GeneratorDatesTest, KnownDatesWeekdaysAndTheWrap) {
  struct Case {
    uint64_t serial;
    GeneratorDate date;
    int weekday;
  } cases[] = {
      {0, {93, 1, 1}, kFriday},
      {1154, {96, 2, 29}, kThursday},
      {1158, {96, 3, 4}, kMonday},
      {1463, {97, 1, 3}, kFriday},
      {2555, {99, 12, 31}, kFriday},
      {2556, {93, 1, 1}, kFriday},  // wrapped: a Friday again, not the Saturday of 2000
      {2556 + 1158, {96, 3, 4}, kMonday},
  };
  // Serial 2556 is one past the span, so it must give the date and weekday of serial 0. In the
  // same way, 2556 + 1158 must match 1158.
  for (const Case& c : cases) {
    const GeneratorDate date = DateOfSerial(c.serial);
    EXPECT_EQ(date.year, c.date.year) << c.serial;
    EXPECT_EQ(date.month, c.date.month) << c.serial;
    EXPECT_EQ(date.day, c.date.day) << c.serial;
    EXPECT_EQ(WeekdayOfSerial(c.serial), c.weekday) << c.serial;
  }
}

TEST(GeneratorDatesTest, ReadsOnlyRealDatesOfTheFileYears) {
  GeneratorDate date{};
  for (const char* good : {"01/01/93", "02/29/96", "12/31/99", "04/30/97"}) {
    EXPECT_TRUE(ParseGeneratorDate(good, &date)) << good;
  }
  EXPECT_TRUE(ParseGeneratorDate("02/29/96", &date));
  EXPECT_EQ(date.year, 96);
  EXPECT_EQ(date.month, 2);
  EXPECT_EQ(date.day, 29);
  // The rejected forms cover 02/29 in a common year, year 92, zero or too-large months and days,
  // one-digit fields, other separators, a four-digit year, a leading space and a letter.
  for (const char* bad : {"02/29/97", "12/31/92", "00/10/96", "13/01/96", "04/31/96", "03/00/96",
                          "1/1/96", "01-01-96", "01/01/1996", " 1/01/96", "0a/01/96", ""}) {
    EXPECT_FALSE(ParseGeneratorDate(bad, &date)) << bad;
  }
}

}  // namespace
}  // namespace orvane

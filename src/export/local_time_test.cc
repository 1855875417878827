/*
 * Checks each day number's date and weekday against the calendar module's own. It also checks the
 * carrying of odd hours, minutes and seconds, and that the cached writer writes what the uncached
 * one does.
 */
#include "export/local_time.h"

#include <gtest/gtest.h>

#include <string>

#include "calendar/calendar.h"

namespace orvane {
namespace {

// The 19 characters are written without a terminator, so the string is built from the buffer's
// length.
std::string LocalTime(int64_t minuteIndex, int second) {
  char text[kLocalTimeLength];
  PutLocalTime(text, minuteIndex, second);
  return std::string(text, sizeof text);
}

TEST(LocalTimeTest, DayNumbersAreTheCalendarsOwn) {
  // Every day of 1980-2079 gets the date whose day number it is, and its weekday.
  for (int year = 1980; year <= 2079; ++year) {
    for (int month = 1; month <= 12; ++month) {
      for (int day = 1; day <= 31; ++day) {
        // Days for which WeekdayOf reports kInvalidWeekday are skipped.
        if (WeekdayOf(day, month, year) == kInvalidWeekday) continue;
        const int n = DayNumber(day, month, year);
        const CivilDate date = DateOfDayNumber(n);
        ASSERT_EQ(date.year * 10000 + date.month * 100 + date.day,
                  year * 10000 + month * 100 + day);
        ASSERT_STREQ(kWeekdayNames[WeekdayIndex(n)],
                     kWeekdayNames[(WeekdayOfDayNumber(n) + 3) % 7]);
      }
    }
  }
  // 4 March 1996 was a Monday; the cases below show year 96 written as 1996.
  EXPECT_STREQ(kWeekdayNames[WeekdayIndex(DayNumber(4, 3, 96))], "Monday");
}

TEST(LocalTimeTest, OddTimesAreCarriedForward) {
  // This is midnight of 4 March 1996 as a minute index. Among the cases, 31 February 1995 is
  // carried to 3 March, since February had 28 days that year.
  const int64_t march4 = int64_t{DayNumber(4, 3, 96)} * 1440;
  struct Case {
    int64_t minuteIndex;
    int second;
    const char* text;
  } cases[] = {
      {march4 + 8 * 60 + 5, 7, "1996-03-04T08:05:07"},
      {march4 + 24 * 60, 0, "1996-03-05T00:00:00"},       // hour 24
      {march4 + 9 * 60 + 60, 0, "1996-03-04T10:00:00"},   // minute 60
      {march4 + 23 * 60 + 59, 60, "1996-03-05T00:00:00"}, // second 60
      {int64_t{DayNumber(31, 2, 95)} * 1440, 0, "1995-03-03T00:00:00"},
      {int64_t{DayNumber(1, 1, 80)} * 1440 - 1, 0, "1979-12-31T23:59:00"},  // before day 0
  };
  for (const Case& c : cases) EXPECT_EQ(LocalTime(c.minuteIndex, c.second), c.text);
}

TEST(LocalTimeTest, TheDateCacheWritesWhatTheCalendarDoes) {
  // Days far apart that share a slot, days before day 0, odd hours, minutes and seconds,
  // in an order that leaves and comes back to days.
  LocalTimeCache cache;
  // These pairs share a slot: 0 and 64, 1000 and 1064, and -1 and -65, which both fall in slot 63
  // through the size_t cast.
  const int64_t days[] = {0, 1, 64, 0, -1, -65, 1000, 1064, 999, 36524, 1};
  for (int64_t day : days) {
    // Minutes of 1440 or more and seconds of 60 or more take the carrying path: 5999 carries 4
    // days and 239 minutes, and second 255 carries 4 minutes and shows 15.
    for (int minuteOfDay : {0, 59, 60, 719, 1439, 1440, 1499, 5999}) {
      for (int second : {0, 1, 59, 60, 61, 119, 255}) {
        SessionMoment moment;
        moment.end.dayNumber = static_cast<int32_t>(day);
        moment.end.minuteOfDay = static_cast<int16_t>(minuteOfDay);
        moment.timeStamp[kSecond] = static_cast<uint8_t>(second);
        char cached[kLocalTimeLength];
        PutLocalTime(cache, cached, moment);
        // The uncached PutLocalTime is the reference every cached text must match.
        ASSERT_EQ(std::string(cached, sizeof cached),
                  LocalTime(day * 1440 + minuteOfDay, second))
            << day << " " << minuteOfDay << " " << second;
      }
    }
  }
}

}  // namespace
}  // namespace orvane

/*
 * Tests the calendar operations against known Gregorian dates: day numbers counted from Thursday
 * 31 December 1992, the century window for two-digit years, weekday codes, long date texts, the
 * start and end checks with their messages, period and working-day counts, and minutes between
 * event times. Most tests walk a table of cases and stream the failing inputs with each
 * expectation. One walks every day of 1980-2079 to tie day numbers and weekdays together.
 */
#include "calendar/calendar.h"

#include <gtest/gtest.h>

#include <string>

namespace orvane {
namespace {

// The three refusal texts a check can write; an empty expected message in a case below means
// acceptance.
constexpr const char* kInvalid = "Invalid date - please use format mm/dd/yy";
constexpr const char* kLater = "Start later than today";
constexpr const char* kEarlier = "End date earlier than start date";

// Each number is YearStart + DaysBeforeMonth + day: 29/2/96 is 1095 + 31 + 29 = 1155, and 31/2/95
// is 730 + 31 + 31 = 792, the same as 3 March's 730 + 59 + 3; 5/13/96 is 1095 + 0 + 5 = 1100.
TEST(DayNumberTest, CountsGregorianDaysFromThursday31December1992) {
  const struct {
    int day, month, year, number;
  } cases[] = {
      {31, 12, 92, 0},
      {1, 1, 93, 1},
      {29, 2, 96, 1155},
      {1, 3, 96, 1156},
      {31, 12, 96, 1461},
      {1, 1, 97, 1462},
      {31, 12, 99, 2556},
      // An impossible date counts on into March.
      {29, 2, 95, 790},
      {1, 3, 95, 790},
      {31, 2, 95, 792},
      {3, 3, 95, 792},
      // 1992 and 2000 are leap years; 00 is 2000 and 1996 the same as 96.
      {1, 1, 92, -365},
      {1, 3, 92, -305},
      {1, 1, 0, 2557},
      {1, 3, 0, 2617},
      {1, 1, 2000, 2557},
      {29, 2, 1996, 1155},
      {1, 1, 80, -4748},
      {31, 12, 79, 31776},
      // A month out of range adds no days.
      {5, 13, 96, 1100},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DayNumber(c.day, c.month, c.year), c.number)
        << c.day << "/" << c.month << "/" << c.year;
  }
  // YearStart(97) equals the number of 31/12/96. DaysBeforeMonth counts 29 February in 1996 and
  // 2000 but not in 2100, which is not a leap year.
  EXPECT_EQ(YearStart(97), 1461);
  EXPECT_EQ(YearStart(99), 2191);
  EXPECT_EQ(DaysBeforeMonth(3, 96), 60);
  EXPECT_EQ(DaysBeforeMonth(2, 96), 31);
  EXPECT_EQ(DaysBeforeMonth(3, 0), 60);
  EXPECT_EQ(DaysBeforeMonth(3, 2100), 59);
  EXPECT_EQ(DaysBeforeMonth(12, 95), 334);
}

// Only 0-99 goes through the window: 100 stays 100, and -1 becomes 1900 - 1 = 1899.
TEST(YearOfTest, TwoDigitYearsByTheCenturyWindow) {
  const int cases[][2] = {{80, 1980}, {99, 1999}, {0, 2000}, {24, 2024}, {79, 2079},
                          {1996, 1996}, {100, 100}, {-1, 1899}};
  for (const auto& c : cases) EXPECT_EQ(YearOf(c[0]), c[1]) << c[0];
}

// Over every year a two-digit year can name, the day number runs one a calendar day and
// its weekday agrees with the calendar's.
TEST(DayNumberTest, AgreesWithTheCalendarFrom1980To2079) {
  // Starting from the day before 1 January 1980, the expected count steps by one for each date
  // WeekdayOf accepts, so a skipped or doubled day anywhere in the century would show.
  int expected = DayNumber(31, 12, 1979);
  for (int year = 1980; year <= 2079; ++year) {
    for (int month = 1; month <= 12; ++month) {
      for (int day = 1; day <= 31; ++day) {
        // WeekdayOf filters out impossible dates such as 31 April, which DayNumber would count on
        // into the next month.
        const int weekday = WeekdayOf(day, month, year);
        if (weekday == kInvalidWeekday) continue;
        ++expected;
        ASSERT_EQ(DayNumber(day, month, year), expected) << day << "/" << month << "/" << year;
        // year % 100 checks that the two-digit form of each year names the same year by the
        // window.
        ASSERT_EQ(DayNumber(day, month, year % 100), expected) << day << "/" << month;
        ASSERT_EQ(WeekdayOfDayNumber(expected), weekday) << day << "/" << month << "/" << year;
      }
    }
  }
  // 100 years of 365 days plus the 25 leap years from 1980 to 2076, 2000 among them, give 36525.
  EXPECT_EQ(expected - DayNumber(31, 12, 1979), 36525);
}

// Codes wrap as a floored modulo: -8 = -2 × 7 + 6, so it is Wednesday, like -1.
TEST(WeekdayOfDayNumberTest, WrapsNegativeCountsIntoTheWeek) {
  const int cases[][2] = {{0, kThursday},   {1, kFriday},    {7, kThursday},
                          {-1, kWednesday}, {-7, kThursday}, {-8, kWednesday}};
  for (const auto& c : cases) EXPECT_EQ(WeekdayOfDayNumber(c[0]), c[1]) << c[0];
}

// Dates outside 1980-2079, impossible days or months, and 29 February of a common year all give
// 99.
TEST(WeekdayOfTest, GregorianWeekdaysOf1980To2079) {
  const struct {
    int day, month, year, code;
  } cases[] = {
      {1, 2, 96, kThursday},         {7, 1, 96, kSunday},           {1, 1, 1980, kTuesday},
      {31, 12, 2079, kSunday},       {29, 2, 2000, kTuesday},       {1, 4, 2026, kWednesday},
      {29, 2, 0, kTuesday},          {1, 1, 24, kMonday},           {1, 1, 80, kTuesday},
      {1, 1, 2080, kInvalidWeekday}, {29, 2, 2100, kInvalidWeekday},
      {31, 2, 96, kInvalidWeekday},  {29, 2, 97, kInvalidWeekday},  {31, 4, 96, kInvalidWeekday},
      {0, 1, 96, kInvalidWeekday},   {1, 13, 96, kInvalidWeekday},  {1, 0, 96, kInvalidWeekday},
      {31, 12, 1979, kInvalidWeekday}, {1, 1, 2100, kInvalidWeekday}, {1, 1, -5, kInvalidWeekday},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WeekdayOf(c.day, c.month, c.year), c.code)
        << c.day << "/" << c.month << "/" << c.year;
  }
}

// The suffix follows the day: 1st, 22nd, 3rd, but 11th. A date outside 1980-2079 or an impossible
// one gives an empty text.
TEST(LongDateTextTest, WritesWeekdayDayWithSuffixMonthAndYear) {
  EXPECT_EQ(LongDateText(1, 2, 96), "Thursday, 1st February 1996");
  EXPECT_EQ(LongDateText(22, 3, 1997), "Saturday, 22nd March 1997");
  EXPECT_EQ(LongDateText(3, 3, 2003), "Monday, 3rd March 2003");
  EXPECT_EQ(LongDateText(11, 11, 96), "Monday, 11th November 1996");
  EXPECT_EQ(LongDateText(31, 12, 2079), "Sunday, 31st December 2079");
  EXPECT_EQ(LongDateText(1, 1, 2080), "");
  EXPECT_EQ(LongDateText(1, 1, 0), "Saturday, 1st January 2000");
  EXPECT_EQ(LongDateText(29, 2, 2000), "Tuesday, 29th February 2000");
  EXPECT_EQ(LongDateText(30, 2, 96), "");
  EXPECT_EQ(LongDateText(1, 1, 79), "Sunday, 1st January 2079");
  EXPECT_EQ(LongDateText(1, 1, 1979), "");
}

struct CheckCase {
  const char* start;
  const char* end;
  const char* message;  // empty when accepted
};

// The message is seeded with a marker so that an accepted date is seen to leave it unwritten.
void ExpectStartCheck(const CalendarDate& today, const CheckCase& c) {
  std::string message = "untouched";
  const bool accepted = CheckStartDate(c.start, today, &message);
  EXPECT_EQ(accepted, *c.message == '\0') << c.start;
  EXPECT_EQ(message, accepted ? "untouched" : c.message) << c.start;
}

// Today is 15 June 1996 (month, day, year). "6/1/96" is refused because characters 4-5 are "/9",
// which read as day 0. "06-15-96" passes because separators are not examined. "06/15/96xx" passes
// because characters 7-10 are not four digits, so the year is 96. "06/15/0096" names year 96 in
// full, outside 1980-2079. "13/01/97" is reported as later rather than invalid.
TEST(CheckStartDateTest, InTheNinetiesTheStartMayNotPassToday) {
  const CalendarDate today{6, 15, 1996};
  const CheckCase cases[] = {
      {"06/15/96", "", ""},       {"02/29/96", "", ""},       {"06/16/96", "", kLater},
      {"07/01/96", "", kLater},   {"01/01/97", "", kLater},   {"13/01/97", "", kLater},
      {"00/10/96", "", kInvalid}, {"10/00/96", "", kInvalid}, {"10/10/00", "", kLater},
      {"10/10/ab", "", kInvalid}, {"06/15/1996", "", ""},     {"06/16/1996", "", kLater},
      {"06/15/96xx", "", ""},     {"06/15/0096", "", kInvalid},
      {"00/10/99", "", kInvalid}, {"02/30/96", "", kInvalid}, {"ab/cd/ef", "", kInvalid},
      {"", "", kInvalid},         {"6/1/96", "", kInvalid},   {"06-15-96", "", ""},
  };
  for (const auto& c : cases) ExpectStartCheck(today, c);
}

// Today is the last day of 1999, so 01/01/79, year 2079, is later; 01/01/1979 falls before the
// first calendar year and is invalid.
TEST(CheckStartDateTest, CalendarTestRefusesImpossibleDates) {
  const CalendarDate today{12, 31, 1999};
  const CheckCase cases[] = {
      {"02/29/97", "", kInvalid}, {"01/01/1979", "", kInvalid}, {"04/31/98", "", kInvalid},
      {"01/01/80", "", ""},       {"12/31/99", "", ""},         {"01/01/79", "", kLater},
  };
  for (const auto& c : cases) ExpectStartCheck(today, c);
}

// With today in 2026, 99 and 80 still name 1999 and 1980 and come before today, while 79 names
// 2079 and is later. 02/29/25 is refused because 2025 is not a leap year.
TEST(CheckStartDateTest, OnTodaysClockTwoDigitYearsNameTheirCentury) {
  const CalendarDate today{12, 12, 2026};
  const CheckCase cases[] = {
      {"12/31/99", "", ""},         {"01/01/80", "", ""},         {"03/01/96", "", ""},
      {"02/29/00", "", ""},         {"02/29/24", "", ""},         {"12/12/26", "", ""},
      {"12/13/26", "", kLater},     {"01/01/79", "", kLater},     {"02/29/25", "", kInvalid},
      {"12/12/2026", "", ""},       {"03/04/1996", "", ""},       {"01/01/2080", "", kLater},
      {"01/01/1979", "", kInvalid}, {"03/04/1996x", "", ""},
  };
  for (const auto& c : cases) ExpectStartCheck(today, c);
  // Today in 2079, a date of 2080 is no date at all.
  ExpectStartCheck({12, 31, 2079}, {"01/01/2080", "", kLater});
  ExpectStartCheck({12, 31, 2079}, {"12/31/79", "", ""});
}

// Zero or empty fields are refused first, then an end before the start, then an impossible date.
// So 10/32/96 after a November start is earlier, while 13/01/96 after a January start reaches the
// calendar check and is invalid.
TEST(CheckEndDateTest, TestsFieldsThenOrderThenCalendar) {
  const CheckCase cases[] = {
      {"01/01/96", "01/01/96", ""},       {"01/01/96", "02/29/96", ""},
      {"01/01/96", "12/31/99", ""},       {"11/01/96", "10/15/96", kEarlier},
      {"11/01/96", "10/32/96", kEarlier}, {"11/01/96", "10/31/95", kEarlier},
      {"03/01/97", "02/29/97", kEarlier}, {"01/01/96", "13/01/96", kInvalid},
      {"01/01/96", "02/29/97", kInvalid}, {"01/01/96", "02/30/96", kInvalid},
      {"01/01/96", "00/10/96", kInvalid}, {"01/01/96", "10/00/96", kInvalid},
      {"01/01/96", "10/10/00", ""},       {"01/01/96", "", kInvalid},
      {"12/01/99", "01/31/00", ""},       {"01/31/00", "12/01/99", kEarlier},
      {"03/04/1996", "03/31/96", ""},     {"03/04/96", "03/03/1996", kEarlier},
      {"01/01/96", "01/01/2080", kInvalid},
  };
  for (const auto& c : cases) {
    std::string message = "untouched";
    const bool accepted = CheckEndDate(c.start, c.end, &message);
    EXPECT_EQ(accepted, *c.message == '\0') << c.start << " to " << c.end;
    EXPECT_EQ(message, accepted ? "untouched" : c.message) << c.start << " to " << c.end;
  }
}

// Days are end - start + 1. From 28 February to 1 March is 3 in 1996 and 2 in 1995, and an end the
// day before the start gives 0. 31/02/95 counts as 3 March, so 25 February to it is 7 days.
TEST(PeriodDaysTest, CountsBothEndsOfThePeriod) {
  const struct {
    const char* start;
    const char* end;
    float days;
  } cases[] = {
      {"02/28/96", "03/01/96", 3.0f},    {"02/28/95", "03/01/95", 2.0f},
      {"12/31/95", "01/01/96", 2.0f},    {"01/01/96", "12/31/96", 366.0f},
      {"01/01/93", "12/31/99", 2556.0f}, {"06/15/96", "06/15/96", 1.0f},
      {"06/15/96", "06/14/96", 0.0f},    {"02/25/95", "02/31/95", 7.0f},
      {"12/31/99", "01/01/00", 2.0f},    {"02/28/00", "03/01/00", 3.0f},
      {"01/01/24", "12/31/24", 366.0f},  {"03/04/1996", "03/31/96", 28.0f},
      {"01/01/80", "12/31/79", 36525.0f}, {"02/28/2100", "03/01/2100", 2.0f},
  };
  for (const auto& c : cases) EXPECT_EQ(PeriodDays(c.start, c.end), c.days) << c.start;
}

// From a Sunday a single day already reaches one weekend: 1 - 2 = -1. 31 days from Monday 1
// January reach Sundays 7, 14, 21 and 28, so 31 - 8 = 23. The 366 days of 1996 reach 52 Sundays,
// so 366 - 104 = 262.
TEST(WorkingDaysTest, TakesTwoDaysOffForEachSundayReached) {
  // January 1996: the 1st and 8th are Mondays, the 5th a Friday, the 6th/7th a weekend.
  const struct {
    float total;
    const char* start;
    float working;
  } cases[] = {
      {31, "01/01/96", 23}, {7, "01/08/96", 5},  {2, "01/06/96", 0},
      {1, "01/06/96", 1},   {1, "01/07/96", -1}, {3, "01/05/96", 1},
      {8, "01/07/96", 4},   {0, "01/08/96", 0},  {366, "01/01/96", 262},
  };
  for (const auto& c : cases) {
    // Seeded with -99 so that a result left unwritten would show.
    float result = -99;
    EXPECT_TRUE(WorkingDays(c.total, c.start, &result)) << c.total << " from " << c.start;
    EXPECT_EQ(result, c.working) << c.total << " from " << c.start;
  }
}

// Impossible dates, zero fields, years outside 1980-2079 and non-numeric text all return false
// without writing the result.
TEST(WorkingDaysTest, InvalidStartLeavesTheResultAlone) {
  for (const char* start : {"02/30/96", "00/01/96", "01/01/1979", "01/01/2080", "xx"}) {
    float result = 17;
    EXPECT_FALSE(WorkingDays(31, start, &result)) << start;
    EXPECT_EQ(result, 17) << start;
  }
}

// Minutes are days × 1440 + hours × 60 + minutes. 28/02/96 23:00 to 01/03/96 01:00 spans two days
// in leap 1996, 2880 - 1320 = 1560, but one day in 1995, 1440 - 1320 = 120. Seconds play no part,
// so 08:00:59 to 08:01:00 is 1.
TEST(MinutesBetweenTest, DayNumbersHoursAndMinutesSecondsIgnored) {
  const struct {
    const char* from;
    const char* to;
    int minutes;
  } cases[] = {
      {"31/12/96 23:50:00", "01/01/97 00:10:00", 20},
      {"31/03/96 23:00:00", "01/04/96 01:00:00", 120},
      {"01/01/96 08:00:59", "01/01/96 08:01:00", 1},
      {"28/02/96 23:00:00", "01/03/96 01:00:00", 1560},
      {"28/02/95 23:00:00", "01/03/95 01:00:00", 120},
      {"01/01/96 09:00:00", "01/01/96 08:30:00", -30},
      {"15/06/96 08:00", "15/06/96 16:30", 510},
      {"01/01/93 00:00:00", "31/12/99 23:59:00", 2555 * 1440 + 1439},
      {"31/12/99 23:50:00", "01/01/00 00:10:00", 20},
      {"28/02/00 23:00:00", "01/03/00 01:00:00", 1560},
      {"28/02/24 23:00:00", "01/03/24 01:00:00", 1560},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MinutesBetween(c.from, c.to), c.minutes) << c.from << " to " << c.to;
  }
}

// Two-digit years compare by their full year with today's four-digit year, so 12/31/99 is before 1
// January 2000 and 01/02/00 is after it.
TEST(TodayTest, DatesCompareWithTodayByTheirFullYear) {
  EXPECT_TRUE(IsLaterThanToday(ReadMonthFirstDate("06/16/96"), {6, 15, 1996}));
  EXPECT_FALSE(IsLaterThanToday(ReadMonthFirstDate("06/15/96"), {6, 15, 1996}));
  EXPECT_FALSE(IsLaterThanToday(ReadMonthFirstDate("12/31/99"), {1, 1, 2000}));
  EXPECT_TRUE(IsLaterThanToday(ReadMonthFirstDate("01/02/00"), {1, 1, 2000}));
  EXPECT_FALSE(IsLaterThanToday(ReadMonthFirstDate("12/12/26"), {12, 12, 2026}));
}

}  // namespace
}  // namespace orvane

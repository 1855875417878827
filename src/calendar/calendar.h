// Date texts, the serial day count, weekdays, period and working-day counts, and minutes
// between event times. A two-digit year names a year of 1980-2079: 80-99 are 19yy, 00-79
// are 20yy. Day counts and weekdays are those of the Gregorian calendar.
#pragma once

#include <string>
#include <string_view>

namespace orvane {

// Today's date with its full four-digit year.
struct CalendarDate {
  int month = 1;
  int day = 1;
  int year = 1996;
};

// Weekday codes counted from Thursday; the weekend is Saturday and Sunday.
inline constexpr int kThursday = 0, kFriday = 1, kSaturday = 2, kSunday = 3, kMonday = 4,
                     kTuesday = 5, kWednesday = 6, kInvalidWeekday = 99;

// The first and last year a date may name: the years a two-digit year can name.
inline constexpr int kFirstCalendarYear = 1980, kLastCalendarYear = 2079;

// The year that a year as written names: a two-digit year (0-99) by the century window,
// 80-99 as 19yy and 0-79 as 20yy; any other value as it stands, except that a negative
// one, which no date has, counts as 1900 + yy as it always did.
int YearOf(int yy);
float YearOf(float yy);

// The operations below take a year either written with two digits (below 100, read by
// YearOf) or in full.

// "Thursday, 1st February 1996"; empty when not a Gregorian date of 1980-2079.
std::string LongDateText(int day, int month, int year);
// Weekday code of a date, 99 when it is not a valid date.
int WeekdayOf(int day, int month, int year);
int WeekdayOfDayNumber(int dayNumber);
// Days of the year before the first of the month, 29 February counted in leap years.
int DaysBeforeMonth(int month, int year);
// Day number of 1 January of the year, less one.
int YearStart(int year);
// Serial day count: day 0 is Thursday 31 December 1992. Computed from the fields as they
// stand, also for dates the calendar does not have (31 February 1995 is 3 March 1995); a
// month outside 1-12 adds no days.
int DayNumber(int day, int month, int year);

// The month, day and full year of a date text as read, each field by the number-reading
// rule (an empty or non-numeric field is 0; a year field of that kind counts as 00, 2000,
// and is marked as not given).
struct DateFields {
  float month = 0;
  float day = 0;
  float year = 0;         // the full year: the two-digit year by the century window
  bool yearGiven = true;  // the year field begins with a number
};
// mm/dd/yy: month from characters 1-2, day from 4-5, year from 7-8; or mm/dd/yyyy, when
// characters 7-10 are four digits: that year.
DateFields ReadMonthFirstDate(std::string_view text);
// dd/mm/yy (also the start of an event time): day from 1-2, month from 4-5, year from 7-8.
DateFields ReadDayFirstDate(std::string_view text);
// Negative, zero or positive as a comes before, on or after b (by year, month, then day).
int CompareDates(const DateFields& a, const DateFields& b);
// True when the date is after today.
bool IsLaterThanToday(const DateFields& date, const CalendarDate& today);

inline constexpr const char* kInvalidDate = "Invalid date - please use format mm/dd/yy";

// Checks of a typed period start (mm/dd/yy or mm/dd/yyyy) against today. On refusal, message holds the
// text to show ("Invalid date - please use format mm/dd/yy", "Start later than today").
bool CheckStartDate(std::string_view start, const CalendarDate& today, std::string* message);
// Checks of a typed period end against an accepted start ("Invalid date - please use
// format mm/dd/yy", "End date earlier than start date").
bool CheckEndDate(std::string_view start, std::string_view end, std::string* message);

// Days from start to end (mm/dd/yy texts), both included.
float PeriodDays(std::string_view start, std::string_view end);
// Working days of a period of total days from start: total - 2 x full weekends reached.
// False (result unchanged) when the start is not a valid date.
bool WorkingDays(float totalDays, std::string_view start, float* result);
// Whole minutes between two event times (dd/mm/yy hh:mm...), seconds ignored.
int MinutesBetween(std::string_view from, std::string_view to);

}  // namespace orvane

// Date texts, the serial day count, weekdays, period and working-day counts, and minutes
// between event times. Two-digit years always mean 19yy.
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

// "Thursday, 1st February 1996"; empty when not a Gregorian date of 1980-2099. A year
// below 100 means 1900 + year.
std::string LongDateText(int day, int month, int year);
// Weekday code of a date, 99 when it is not a valid date.
int WeekdayOf(int day, int month, int yy);
int WeekdayOfDayNumber(int dayNumber);
// Days of the year before the first of the month; only year 96 is a leap year.
int DaysBeforeMonth(int month, int yy);
int YearStart(int yy);
// Serial day count: day 0 is Thursday 31 December 1992.
int DayNumber(int day, int month, int yy);

// The month, day and two-digit year of a date text as read, each field by the number-reading
// rule (an empty or non-numeric field is 0).
struct DateFields {
  float month = 0;
  float day = 0;
  float year = 0;
};
// mm/dd/yy: month from characters 1-2, day from 4-5, year from 7-8.
DateFields ReadMonthFirstDate(std::string_view text);
// dd/mm/yy (also the start of an event time): day from 1-2, month from 4-5, year from 7-8.
DateFields ReadDayFirstDate(std::string_view text);
// Negative, zero or positive as a comes before, on or after b (by year, month, then day).
int CompareDates(const DateFields& a, const DateFields& b);
// True when 19yy is after today's four-digit year.
bool IsYearLaterThanToday(float yy, const CalendarDate& today);
// True when the date (year 19yy) is after today.
bool IsLaterThanToday(const DateFields& date, const CalendarDate& today);

// Checks of a typed period start (mm/dd/yy) against today. On refusal, message holds the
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

/*
 * Holds the program's calendar. It maps two-digit years onto the 1980-2079 window and checks dates
 * against the Gregorian month lengths. Weekday codes count from Thursday as 0, from 1 January 1970
 * or from day number 0, which is 31 December 1992. It also reads month-first and day-first date
 * texts into fields. These serve the report period checks, the day and working-day counts, and the
 * minutes between two event times.
 */
#include "calendar/calendar.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "calendar/number_reading.h"

namespace orvane {

namespace {

constexpr std::array<const char*, 7> kWeekdayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                      "Thursday", "Friday", "Saturday"};
constexpr std::array<const char*, 12> kMonthNames = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};
constexpr std::array<int, 12> kDaysBefore = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

int FloorDiv(long long value, int divisor) {
  long long quotient = value / divisor;
  // Rounds towards minus infinity: FloorDiv(-1, 7) truncates to 0, then steps down to -1. Weekday
  // codes therefore stay in 0-6 before 1970 and before day 0.
  if (value % divisor != 0 && value < 0) --quotient;
  return static_cast<int>(quotient);
}

bool IsGregorianLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int GregorianMonthLength(int month, int year) {
  static constexpr std::array<int, 12> kLengths = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsGregorianLeap(year) ? 29 : kLengths[month - 1];
}

// Days from 1 January 1970 (a Thursday) on the proleptic Gregorian calendar.
long long DaysFromEpoch(int day, int month, int year) {
  // The year is counted from March, so that a leap day falls at the end of the year. For 1 January
  // 1970 this gives era 4, year of era 369 and day of year 306, so day of era is 135080. 4 *
  // 146097 + 135080 - 719468 is 0.
  const int shifted = month <= 2 ? year - 1 : year;
  const int era = FloorDiv(shifted, 400);
  const int yearOfEra = shifted - era * 400;
  const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return static_cast<long long>(era) * 146097 + dayOfEra - 719468;
}

// The full year of a date the program accepts, or 0 when it is no date of 1980-2079.
int CheckedYear(int day, int month, int year) {
  year = YearOf(year);
  if (year < kFirstCalendarYear || year > kLastCalendarYear) return 0;
  if (month < 1 || month > 12) return 0;
  if (day < 1 || day > GregorianMonthLength(month, year)) return 0;
  return year;
}

// 11, 12 and 13 fall to the default and get "th".
const char* DaySuffix(int day) {
  switch (day) {
    case 1:
    case 21:
    case 31:
      return "st";
    case 2:
    case 22:
      return "nd";
    case 3:
    case 23:
      return "rd";
    default:
      return "th";
  }
}

int Whole(float value) { return static_cast<int>(RoundHalfEven(value)); }

bool HasEmptyField(const DateFields& date) {
  // A zero month or day, or a year that does not begin with a number, counts as empty. These are
  // refused before any other check.
  return date.month == 0 || date.day == 0 || !date.yearGiven;
}

// A full year read from a text: its validity is tested as it stands, without the window
// (a typed 0099 is the year 99, no date of 1980-2079).
bool IsCalendarDateOfYear(int day, int month, int year) {
  return year >= kFirstCalendarYear && CheckedYear(day, month, year) != 0;
}

// The year field of a date text at position first (1-based): four digits there are the
// year; otherwise the two-character field by the number-reading rule and the window.
void ReadYearField(std::string_view text, int first, bool fourDigits, DateFields* date) {
  const size_t at = static_cast<size_t>(first - 1);
  if (fourDigits && text.size() >= at + 4 &&
      std::all_of(text.begin() + at, text.begin() + at + 4,
                  [](char c) { return c >= '0' && c <= '9'; })) {
    date->year = ReadNumber(text.substr(at, 4));
    return;
  }
  date->yearGiven = at < text.size() && BeginsWithNumber(text.substr(at, 2));
  date->year = YearOf(ReadField(text, first));
}

bool IsCalendarDate(const DateFields& date) {
  const float year = date.year;
  // A fractional year is refused before rounding, so it cannot pass as the nearest whole year.
  if (static_cast<float>(Whole(year)) != year) return false;
  return IsCalendarDateOfYear(Whole(date.day), Whole(date.month), Whole(year));
}

int DayNumberOf(const DateFields& date) {
  return DayNumber(Whole(date.day), Whole(date.month), Whole(date.year));
}

bool Refuse(const char* text, std::string* message) {
  if (message != nullptr) *message = text;
  return false;
}

}  // namespace

std::string LongDateText(int day, int month, int year) {
  const int fullYear = CheckedYear(day, month, year);
  if (fullYear == 0) return "";
  // Moves the Thursday-based code to the Sunday-based names: Thursday's 0 becomes index 4.
  const int weekdayFromSunday = (WeekdayOf(day, month, fullYear) + 4) % 7;
  return std::string(kWeekdayNames[weekdayFromSunday]) + ", " + std::to_string(day) +
         DaySuffix(day) + " " + kMonthNames[month - 1] + " " + std::to_string(fullYear);
}

int YearOf(int yy) {
  if (yy >= 0 && yy < 80) return 2000 + yy;
  return yy < 100 ? 1900 + yy : yy;
}

float YearOf(float yy) {
  if (yy >= 0 && yy < 80) return 2000 + yy;
  return yy < 100 ? 1900 + yy : yy;
}

int WeekdayOf(int day, int month, int year) {
  const int fullYear = CheckedYear(day, month, year);
  if (fullYear == 0) return kInvalidWeekday;
  const long long days = DaysFromEpoch(day, month, fullYear);
  // Taking the floor modulo 7 of days since a Thursday gives 0 for Thursday, 1 for Friday and so
  // on up to 6 for Wednesday.
  return static_cast<int>(days - 7LL * FloorDiv(days, 7));
}

int WeekdayOfDayNumber(int dayNumber) { return dayNumber - 7 * FloorDiv(dayNumber, 7); }

// Months outside 1-12 never come from a checked date; they add no days rather than read
// past the table.
int DaysBeforeMonth(int month, int year) {
  if (month < 1 || month > 12) return 0;
  // The leap test uses the windowed year, so a year of 96 adds 29 February from March onward.
  return kDaysBefore[month - 1] + (month >= 3 && IsGregorianLeap(YearOf(year)) ? 1 : 0);
}

int YearStart(int year) {
  // Day 0 is 31/12/1992, so each year's start is the day number of the last day of the previous
  // year.
  static const long long kDay0 = DaysFromEpoch(31, 12, 1992);
  return static_cast<int>(DaysFromEpoch(31, 12, YearOf(year) - 1) - kDay0);
}

int DayNumber(int day, int month, int year) {
  // 4 March 1996 is 1095 + 60 + 4 = 1159. 1159 leaves 4 after dividing by 7, which is Monday on
  // the Thursday-based codes.
  return YearStart(year) + DaysBeforeMonth(month, year) + day;
}

DateFields ReadMonthFirstDate(std::string_view text) {
  // The first member is the month, so month-first texts put field 1 there and day-first texts put
  // field 4 there.
  DateFields date{ReadField(text, 1), ReadField(text, 4)};
  ReadYearField(text, 7, true, &date);
  return date;
}

DateFields ReadDayFirstDate(std::string_view text) {
  DateFields date{ReadField(text, 4), ReadField(text, 1)};
  ReadYearField(text, 7, false, &date);
  return date;
}

int CompareDates(const DateFields& a, const DateFields& b) {
  // Compares the raw fields without checking them, so an impossible date such as 10/32 still has a
  // place in the order.
  if (a.year != b.year) return a.year < b.year ? -1 : 1;
  if (a.month != b.month) return a.month < b.month ? -1 : 1;
  if (a.day != b.day) return a.day < b.day ? -1 : 1;
  return 0;
}

bool IsLaterThanToday(const DateFields& date, const CalendarDate& today) {
  const DateFields now{static_cast<float>(today.month), static_cast<float>(today.day),
                       static_cast<float>(today.year)};
  return CompareDates(date, now) > 0;
}

bool CheckStartDate(std::string_view start, const CalendarDate& today, std::string* message) {
  const DateFields date = ReadMonthFirstDate(start);
  // Empty fields are refused first and a future date second, so a future impossible date reports
  // "Start later than today".
  if (HasEmptyField(date)) return Refuse(kInvalidDate, message);
  if (IsLaterThanToday(date, today)) return Refuse("Start later than today", message);
  if (!IsCalendarDate(date)) return Refuse(kInvalidDate, message);
  return true;
}

bool CheckEndDate(std::string_view start, std::string_view end, std::string* message) {
  const DateFields first = ReadMonthFirstDate(start);
  const DateFields last = ReadMonthFirstDate(end);
  if (HasEmptyField(last)) return Refuse(kInvalidDate, message);
  // The order is tested before the calendar, so 10/32/96 after 11/01/96 is "earlier".
  if (CompareDates(last, first) < 0) return Refuse("End date earlier than start date", message);
  if (!IsCalendarDate(last)) return Refuse(kInvalidDate, message);
  return true;
}

float PeriodDays(std::string_view start, std::string_view end) {
  const int days = DayNumberOf(ReadMonthFirstDate(end)) - DayNumberOf(ReadMonthFirstDate(start));
  // The count includes both ends: the same start and end give 1.
  return static_cast<float>(days + 1);
}

bool WorkingDays(float totalDays, std::string_view start, float* result) {
  const DateFields date = ReadMonthFirstDate(start);
  const int code = WeekdayOf(Whole(date.day), Whole(date.month), Whole(date.year));
  if (code == kInvalidWeekday) return false;
  // Weekday counted from Monday: the period reaches a weekend when it includes its Sunday.
  const float fromMonday = static_cast<float>((code + 3) % 7);
  *result = totalDays - 2.0f * std::floor((totalDays + fromMonday) / 7.0f);
  return true;
}

// The texts are day-first with the hour at column 10 and the minute at column 13. For example,
// 04/03/96 17:00 to 06/03/96 09:00 is 2 * 1440 - 8 * 60 + 0 = 2400.
int MinutesBetween(std::string_view from, std::string_view to) {
  const int days = DayNumberOf(ReadDayFirstDate(to)) - DayNumberOf(ReadDayFirstDate(from));
  const int hours = Whole(ReadField(to, 10)) - Whole(ReadField(from, 10));
  const int minutes = Whole(ReadField(to, 13)) - Whole(ReadField(from, 13));
  return days * 1440 + hours * 60 + minutes;
}

}  // namespace orvane

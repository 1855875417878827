/*
 * Converts between mm/dd/yy text, dates and serial days. A serial is the calendar's day number
 * minus one, so serial 0 is 01/01/93. Serials are reduced modulo the 2557 days of 1993 to 1999
 * before any conversion.
 */
#include "generator/generator_dates.h"

#include "calendar/calendar.h"

namespace orvane {
namespace {

constexpr int kLastYear = 99;
// 7*365+1 = 2557 days.
constexpr int kSpanDays = 7 * 365 + 1;  // 1996 is the one leap year

// The calendar counts day numbers from 12/31/92, one day before serial 0.
int DayNumberOfSerial(uint64_t serial) { return static_cast<int>(serial % kSpanDays) + 1; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool ParseGeneratorDate(const std::string& text, GeneratorDate* date) {
  if (text.size() != 8 || text[2] != '/' || text[5] != '/') return false;
  for (int i : {0, 1, 3, 4, 6, 7}) {
    if (!IsDigit(text[i])) return false;
  }
  auto two = [&](int i) { return (text[i] - '0') * 10 + (text[i + 1] - '0'); };
  // The fields are year, month and day, taken from text positions 6, 0 and 3.
  const GeneratorDate d{two(6), two(0), two(3)};
  // In 1993..1999 the calendar's only leap year is 1996, as in the files.
  if (d.year < kFirstGeneratedYear || WeekdayOf(d.day, d.month, d.year) == kInvalidWeekday) {
    return false;
  }
  *date = d;
  return true;
}

int SerialOfDate(const GeneratorDate& date) {
  // For dates from 93 to 99 this is the inverse of DayNumberOfSerial.
  return DayNumber(date.day, date.month, date.year) - 1;
}

GeneratorDate DateOfSerial(uint64_t serial) {
  const int dayNumber = DayNumberOfSerial(serial);
  // The year is the last one whose YearStart lies below the day number, capped at 99. The month is
  // found the same way within that year.
  int year = kFirstGeneratedYear;
  while (year < kLastYear && YearStart(year + 1) < dayNumber) ++year;
  const int dayOfYear = dayNumber - YearStart(year);
  int month = 1;
  while (month < 12 && DaysBeforeMonth(month + 1, year) < dayOfYear) ++month;
  return GeneratorDate{year, month, dayOfYear - DaysBeforeMonth(month, year)};
}

int WeekdayOfSerial(uint64_t serial) { return WeekdayOfDayNumber(DayNumberOfSerial(serial)); }

}  // namespace orvane

/*
 * Maps generator dates to day serials counted from 1 January of the first generated year, and maps
 * serials back to dates. The calendar knows a single leap year, 96: only then is a year 366 days
 * long and February 29 valid. SerialOfDate adds up whole years, then whole months, then days.
 * DateOfSerial wraps the serial by the span and peels off years and then months, so the two undo
 * each other for serials below kSpanDays.
 */
#include "input/generator_dates.h"

namespace orvane {
namespace {

constexpr int kSpanDays = 7 * 365 + 1;  // 1996 is the one leap year

int DaysInMonth(int month, int year) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && year == 96 ? 29 : kDays[month - 1];
}

int DaysInYear(int year) { return year == 96 ? 366 : 365; }

}  // namespace

bool ParseGeneratorDate(const std::string& text, GeneratorDate* date) {
  // Only exactly eight characters, with '/' at positions 2 and 5 and digits elsewhere, are
  // converted. Anything else is refused before any digit is read.
  if (text.size() != 8 || text[2] != '/' || text[5] != '/') return false;
  for (int i : {0, 1, 3, 4, 6, 7}) {
    if (text[i] < '0' || text[i] > '9') return false;
  }
  auto two = [&](int i) { return (text[i] - '0') * 10 + (text[i + 1] - '0'); };
  GeneratorDate d{two(6), two(0), two(3)};
  // Day limits follow the same one-leap-year rule, so February 29 passes only in year 96.
  if (d.year < kFirstGeneratedYear || d.month < 1 || d.month > 12 || d.day < 1 ||
      d.day > DaysInMonth(d.month, d.year)) {
    return false;
  }
  *date = d;
  return true;
}

int SerialOfDate(const GeneratorDate& date) {
  int serial = date.day - 1;
  for (int y = kFirstGeneratedYear; y < date.year; ++y) serial += DaysInYear(y);
  for (int m = 1; m < date.month; ++m) serial += DaysInMonth(m, date.year);
  return serial;
}

GeneratorDate DateOfSerial(uint64_t serial) {
  // Serials wrap. Serial kSpanDays gives the same date as serial 0, which is 1 January of the
  // first generated year.
  int rest = static_cast<int>(serial % kSpanDays);
  GeneratorDate date{kFirstGeneratedYear, 1, 1};
  while (rest >= DaysInYear(date.year)) rest -= DaysInYear(date.year++);
  while (rest >= DaysInMonth(date.month, date.year)) rest -= DaysInMonth(date.month++, date.year);
  // rest counts days from the start of the month. Serial 31 passes the whole of January (31 days)
  // and leaves rest 0, which is day 1 of month 2.
  date.day = rest + 1;
  return date;
}

// Serial 0 is a Friday: code 1 of the calendar's weekdays counted from Thursday.
int WeekdayOfSerial(uint64_t serial) { return static_cast<int>((serial % kSpanDays + 1) % 7); }

}  // namespace orvane

#include "platform/dos_services.h"

namespace orvane {

namespace {

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int month, int year) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

}  // namespace

bool NetWareAttached(const Settings& settings) { return settings.netWareAttached; }

int WeekdayOfDate(int day, int month, int year) {
  if (year < 1980 || year > 2099 || month < 1 || month > 12) return kRefusedDate;
  if (day < 1 || day > DaysInMonth(month, year)) return kRefusedDate;
  // Zeller's congruence with January and February counted as months 13 and 14 of the year
  // before; it gives 0 for Saturday.
  if (month < 3) {
    month += 12;
    --year;
  }
  const int k = year % 100, j = year / 100;
  const int saturdayFirst = (day + 13 * (month + 1) / 5 + k + k / 4 + j / 4 + 5 * j) % 7;
  return (saturdayFirst + 6) % 7;
}

int ProcessorClass(const Settings& settings) { return settings.processorClass; }

}  // namespace orvane

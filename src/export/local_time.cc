#include "export/local_time.h"

namespace orvane {

namespace {

// Days from 1 March of year 0 of the proleptic Gregorian calendar, by eras of 400 years.
constexpr int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yearOfEra = y - era * 400;
  const int64_t dayOfYear = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra;
}

constexpr int64_t kDayZero = DaysFromCivil(1992, 12, 31);

void PutDigits(char* at, int64_t value, int count) {
  for (int i = count - 1; i >= 0; --i, value /= 10) at[i] = static_cast<char>('0' + value % 10);
}

}  // namespace

CivilDate DateOfDayNumber(int64_t dayNumber) {
  const int64_t z = dayNumber + kDayZero;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t dayOfEra = z - era * 146097;
  const int64_t yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const int64_t mp = (5 * dayOfYear + 2) / 153;
  const int day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
  const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  return CivilDate{static_cast<int>(yearOfEra + era * 400 + (month <= 2)), month, day};
}

int WeekdayIndex(int64_t dayNumber) {
  // Day 0 was a Thursday: index 3.
  return static_cast<int>((dayNumber + 3) - 7 * FloorDivide(dayNumber + 3, 7));
}

void PutDate(char* at, const CivilDate& date) {
  PutDigits(at, date.year, 4);
  at[4] = '-';
  PutDigits(at + 5, date.month, 2);
  at[7] = '-';
  PutDigits(at + 8, date.day, 2);
}

void PutLocalTime(char* at, int64_t minuteIndex, int second) {
  const int64_t minute = minuteIndex + second / 60;
  const int64_t day = FloorDivide(minute, 1440);
  const int64_t minuteOfDay = minute - day * 1440;
  PutDate(at, DateOfDayNumber(day));
  at[10] = 'T';
  PutDigits(at + 11, minuteOfDay / 60, 2);
  at[13] = ':';
  PutDigits(at + 14, minuteOfDay % 60, 2);
  at[16] = ':';
  PutDigits(at + 17, second % 60, 2);
}

}  // namespace orvane

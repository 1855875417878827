/*
 * Turns day numbers, counted from 31 December 1992, into Gregorian dates by 400-year eras of
 * 146097 days. It writes fixed-width date and time texts, taking the clock and second texts from
 * tables built once at compile time.
 */
#include "export/local_time.h"

namespace orvane {

namespace {

// Days from 1 March of year 0 of the proleptic Gregorian calendar, by eras of 400 years.
constexpr int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
  // Years are counted from March so that the leap day ends a year: January 1996 belongs to year
  // 1995 here.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yearOfEra = y - era * 400;
  // Days since 1 March: 1 March gives 0, and 1 January gives (153 x 10 + 2) / 5 = 306.
  const int64_t dayOfYear = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra;
}

constexpr int64_t kDayZero = DaysFromCivil(1992, 12, 31);

constexpr void PutDigits(char* at, int64_t value, int count) {
  for (int i = count - 1; i >= 0; --i, value /= 10) at[i] = static_cast<char>('0' + value % 10);
}

constexpr std::array<std::array<char, 8>, 1440> ClockTexts() {
  std::array<std::array<char, 8>, 1440> texts{};
  for (int m = 0; m < 1440; ++m) {
    char* at = texts[static_cast<size_t>(m)].data();
    PutDigits(at, m / 60, 2);
    at[2] = ':';
    PutDigits(at + 3, m % 60, 2);
    at[5] = ':';
    at[6] = at[7] = '0';
  }
  return texts;
}

constexpr std::array<std::array<char, 2>, 60> SecondTexts() {
  std::array<std::array<char, 2>, 60> texts{};
  for (int s = 0; s < 60; ++s) PutDigits(texts[static_cast<size_t>(s)].data(), s, 2);
  return texts;
}

}  // namespace

constexpr std::array<std::array<char, 8>, 1440> kClockTexts = ClockTexts();
constexpr std::array<std::array<char, 2>, 60> kSecondTexts = SecondTexts();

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
  // Months 1 and 2 were counted in the year that began the previous March, hence the added year.
  return CivilDate{static_cast<int>(yearOfEra + era * 400 + (month <= 2)), month, day};
}

// FloorDivide keeps the index in 0 to 6 before day 0: day -1 gives (2) - 7 x 0 = 2, Wednesday, and
// day -4 gives -1 + 7 = 6, Sunday.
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

void FillDateSlot(LocalTimeCache::Slot& slot, int64_t day) {
  slot.day = day;
  PutDate(slot.date.data(), DateOfDayNumber(day));
}

void PutLocalTime(char* at, int64_t minuteIndex, int second) {
  // Seconds past 59 carry into minutes, and minutes past 1439 into days: a minute index of 5 x
  // 1440 + 1440 writes day 6 at 00:00.
  const int64_t minute = minuteIndex + second / 60;
  const int64_t day = FloorDivide(minute, 1440);
  PutDate(at, DateOfDayNumber(day));
  PutClock(at, minute - day * 1440, second);
}

}  // namespace orvane

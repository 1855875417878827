/*
 * Works out how many minutes of a session fall in prime time, and turns the prime window into
 * whole numbers for the inline path in the header. The texts are read into event moments and a
 * float window. The weekday of each end comes from a table filled during static initialisation. A
 * session within one date gets its overlap with the window. Otherwise it gets the last day's head,
 * the first day's tail and a whole prime length for each working day in between. Weekends add
 * nothing, and the float sum is rounded half-even only once, at the end.
 */
#include "analysis/time_apportioning.h"

#include <cstdint>

#include "calendar/calendar.h"
#include "calendar/event_moment.h"
#include "calendar/number_reading.h"
#include "calendar/time_of_day.h"

namespace orvane {

namespace {

// A time of day compared as an (hour, minute) pair, hour first, exactly as written: the
// minute 60 that a record may carry stays below the next hour.
struct TimeOfDay {
  float hour = 0;
  float minute = 0;
};

// Comparing hour first, then minute, keeps 08:60 below 09:00, although both are 540 minutes.
bool operator<(const TimeOfDay& a, const TimeOfDay& b) {
  return a.hour < b.hour || (a.hour == b.hour && a.minute < b.minute);
}
bool operator<=(const TimeOfDay& a, const TimeOfDay& b) { return !(b < a); }
// Gives a signed difference in minutes that ignores ordering: 09:00 - 08:60 is (1 * 60) + (0 - 60)
// = 0.
float operator-(const TimeOfDay& a, const TimeOfDay& b) {
  return (a.hour - b.hour) * 60 + (a.minute - b.minute);
}

bool IsWeekend(int weekday) { return weekday == kSaturday || weekday == kSunday; }

// Weekday codes of the dates that two-digit years name (1980-2079), looked up rather than
// computed for both ends of every session; other dates are computed.
class WeekdayTable {
 public:
  // Filled from WeekdayOf for every day 1-31 of every month, so impossible dates such as 31/02
  // hold whatever WeekdayOf returns for them.
  WeekdayTable() {
    for (int year = kFirstYear; year <= kLastYear; ++year) {
      for (int month = 1; month <= 12; ++month) {
        for (int day = 1; day <= 31; ++day) {
          codes_[year - kFirstYear][month - 1][day - 1] =
              static_cast<uint8_t>(WeekdayOf(day, month, year));
        }
      }
    }
  }
  // A full year such as 1996, or any field outside the table's bounds, is computed on each call
  // rather than looked up.
  int Of(int day, int month, int year) const {
    if (year < kFirstYear || year > kLastYear || month < 1 || month > 12 || day < 1 || day > 31) {
      return WeekdayOf(day, month, year);
    }
    return codes_[year - kFirstYear][month - 1][day - 1];
  }

 private:
  static constexpr int kFirstYear = 0, kLastYear = 99;
  uint8_t codes_[kLastYear - kFirstYear + 1][12][31];
};

// Built during static initialisation, before any session is apportioned.
const WeekdayTable kWeekdays;

// Trace with 07:00 to 09:00 and a window of 08:00-16:30: s <= p1, but p2 is not <= e, and p1 < e,
// so the result is 60. A reversed session from 08:00 to 07:00 misses the first branch and reaches
// the second: e <= p2 gives 07:00 - 08:00 = -60.
float SameDayPrime(TimeOfDay s, TimeOfDay e, TimeOfDay p1, TimeOfDay p2, float length) {
  if (s <= p1) {
    if (p2 <= e) return length;
    if (p1 < e) return e - p1;
  }
  if (p1 <= s && s < p2) return e <= p2 ? e - s : p2 - s;
  return 0;
}

// On the session's last date the prime time runs from the window start to the end time. An end
// after the window gives the whole length, and an end before it gives 0.
float LastDayPrime(TimeOfDay e, TimeOfDay p1, TimeOfDay p2, float length) {
  if (p1 <= e && e <= p2) return e - p1;
  return p2 < e ? length : 0;
}

// On the session's first date the prime time runs from the start time to the window end. A start
// before the window gives the whole length, and one after it gives 0.
float FirstDayPrime(TimeOfDay s, TimeOfDay p1, TimeOfDay p2, float length) {
  if (p1 <= s && s <= p2) return p2 - s;
  return s < p1 ? length : 0;
}

// Whole numbers of 0-99: what a field read from two characters of digits gives.
bool IsWholeField(float value) {
  return value >= 0 && value <= 99 && static_cast<float>(static_cast<int>(value)) == value;
}

}  // namespace

int WeekdayOfEventDate(int day, int month, int yy) { return kWeekdays.Of(day, month, yy); }

// A window with any non-whole field is returned with usable false and every number left at zero.
WholePrimeWindow MakeWholePrimeWindow(const PrimeWindow& w) {
  WholePrimeWindow whole;
  whole.usable = IsWholeField(w.startHour) && IsWholeField(w.startMinute) &&
                 IsWholeField(w.endHour) && IsWholeField(w.endMinute);
  if (!whole.usable) return whole;
  const int h1 = static_cast<int>(w.startHour), m1 = static_cast<int>(w.startMinute);
  const int h2 = static_cast<int>(w.endHour), m2 = static_cast<int>(w.endMinute);
  // Multiplying the hour by 256 keeps any minute of 0-99 below the next hour: 08:60 becomes 2108
  // and 09:00 becomes 2304. This is the same ordering that TimeOfDay uses.
  whole.start = h1 * 256 + m1;
  whole.end = h2 * 256 + m2;
  whole.startMinutes = h1 * 60 + m1;
  whole.endMinutes = h2 * 60 + m2;
  // For 08:00-16:30 the length is 990 - 480 = 510. A window whose end is not after its start gives
  // zero or less.
  whole.length = whole.endMinutes - whole.startMinutes;
  return whole;
}

PrimeWindow ReadPrimeWindow(std::string_view primeStart, std::string_view primeEnd) {
  return PrimeWindow{HourPart(primeStart), MinutePart(primeStart), HourPart(primeEnd),
                     MinutePart(primeEnd), PrimeDayMinutes(primeStart, primeEnd)};
}

int PrimeMinutes(std::string_view s, std::string_view e, std::string_view primeStart,
                 std::string_view primeEnd) {
  return PrimeMinutes(ReadEventMoment(s), ReadEventMoment(e),
                      ReadPrimeWindow(primeStart, primeEnd));
}

int PrimeMinutes(const EventMoment& start, const EventMoment& end, const PrimeWindow& window) {
  const int startWeekday = kWeekdays.Of(start.day, start.month, start.year);
  const int endWeekday = kWeekdays.Of(end.day, end.month, end.year);
  // An impossible date on either end gives no prime time, whatever the length of the session.
  if (startWeekday == kInvalidWeekday || endWeekday == kInvalidWeekday) return 0;
  if (!(window.length > 0)) return 0;
  const TimeOfDay p1{window.startHour, window.startMinute};
  const TimeOfDay p2{window.endHour, window.endMinute};
  const float length = window.length;

  const TimeOfDay s{start.hour, start.minute};
  const TimeOfDay e{end.hour, end.minute};
  // The same date is decided by the "dd/mm/yy" prefix of the two texts, not by day numbers.
  if (start.text.substr(0, 8) == end.text.substr(0, 8)) {
    if (IsWeekend(startWeekday)) return 0;
    return static_cast<int>(RoundHalfEven(SameDayPrime(s, e, p1, p2, length)));
  }
  float total = 0;
  if (!IsWeekend(endWeekday)) total += LastDayPrime(e, p1, p2, length);
  if (!IsWeekend(startWeekday)) total += FirstDayPrime(s, p1, p2, length);
  const int first = start.dayNumber;
  const int days = end.dayNumber - first;
  // Only the days strictly between the two dates count. Take Friday 08/03/96 15:00 to Monday
  // 11/03/96 10:00: the first day gives 90 and the last gives 120. Days is 3, and k = 1 and 2 are
  // Saturday and Sunday, which add nothing, so the total is 210.
  for (int k = 1; k <= days - 1; ++k) {
    if (!IsWeekend(WeekdayOfDayNumber(first + k))) total += length;
  }
  return static_cast<int>(RoundHalfEven(total));
}

}  // namespace orvane

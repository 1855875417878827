// The part of a session that falls inside prime time: the normal working day, Monday to
// Friday.
#pragma once

#include <string_view>

#include "analysis/session_end.h"
#include "calendar/calendar.h"
#include "calendar/event_moment.h"

namespace orvane {

// The prime window as numbers, read once from its "hh:mm" texts rather than for every
// session.
struct PrimeWindow {
  float startHour = 0, startMinute = 0;
  float endHour = 0, endMinute = 0;
  float length = 0;  // minutes of a prime day, zero or negative when the end is not later
};
PrimeWindow ReadPrimeWindow(std::string_view primeStart, std::string_view primeEnd);

// Prime minutes of the session from s to e (both dd/mm/yy hh:mm...): the overlap with the
// prime window on its first and last day plus a whole prime day for every working day in
// between. 0 when either date is not a valid date, and 0 when the prime window's end is not
// after its start (a working day of no length holds no prime time).
int PrimeMinutes(std::string_view s, std::string_view e, std::string_view primeStart,
                 std::string_view primeEnd);
int PrimeMinutes(const EventMoment& start, const EventMoment& end, const PrimeWindow& window);

// Weekday code of the date of an event time (two-digit year), from a table for 1980-2079.
int WeekdayOfEventDate(int day, int month, int yy);

// The prime window as whole numbers, for sessions whose ends are SessionEnds. Usable when
// its four fields are whole numbers of 0-99 (as typed times are); odd typed times (texts
// that are not digits, fractions) leave it unusable and go through PrimeMinutes of texts.
struct WholePrimeWindow {
  bool usable = false;
  int start = 0, end = 0;                // hour x 256 + minute: compared as (hour, minute)
  int startMinutes = 0, endMinutes = 0;  // hour x 60 + minute: for differences
  int length = 0;                        // minutes of a prime day
};
WholePrimeWindow MakeWholePrimeWindow(const PrimeWindow& window);

// Working days (not Saturday or Sunday) among the day numbers 0 .. dayNumber - 1, counted
// on both sides of day 0, a Thursday: the residues 0-6 of a day number in its week are
// Thursday, Friday, Saturday, Sunday, Monday, Tuesday, Wednesday.
inline int WorkdaysBefore(int dayNumber) {
  static constexpr int kWorkdaysBeforeResidue[7] = {0, 1, 2, 2, 2, 3, 4};
  const int weeks = dayNumber >= 0 ? dayNumber / 7 : -((6 - dayNumber) / 7);
  return 5 * weeks + kWorkdaysBeforeResidue[dayNumber - 7 * weeks];
}

inline bool IsWorkday(int weekday) { return weekday != kSaturday && weekday != kSunday; }

// Sessions up to this many days long keep every partial sum of their prime minutes below
// 2^24 (days x 6039 at most), where single precision counts every whole number exactly.
inline constexpr int kMaxExactPrimeDays = 2700;

// The prime minutes of the session from s to e, the same as PrimeMinutes of their texts:
// false (prime unchanged) when the window is not usable or the session spans so many days
// that the sum of its prime days would no longer be exact in single precision. Inline: it
// runs for every closed session.
inline bool PrimeMinutesOfEnds(const SessionEnd& s, const SessionEnd& e, const WholePrimeWindow& w,
                               int* prime) {
  const int days = e.dayNumber - s.dayNumber;
  if (!w.usable || days > kMaxExactPrimeDays) return false;
  int total = 0;
  if (w.length <= 0) {
    // A working day whose end is not after its start holds no prime time.
  } else if (s.weekday == kInvalidWeekday || e.weekday == kInvalidWeekday) {
    // No calendar date: no prime time.
  } else if (s.date == e.date) {
    if (IsWorkday(s.weekday)) {
      if (s.clock <= w.start && w.end <= e.clock) {
        total = w.length;
      } else if (s.clock <= w.start && w.start < e.clock) {
        total = e.minuteOfDay - w.startMinutes;
      } else if (w.start <= s.clock && s.clock < w.end) {
        total = (e.clock <= w.end ? e.minuteOfDay : w.endMinutes) - s.minuteOfDay;
      }
    }
  } else {
    if (IsWorkday(e.weekday)) {
      if (w.start <= e.clock && e.clock <= w.end) {
        total += e.minuteOfDay - w.startMinutes;
      } else if (w.end < e.clock) {
        total += w.length;
      }
    }
    if (IsWorkday(s.weekday)) {
      if (w.start <= s.clock && s.clock <= w.end) {
        total += w.endMinutes - s.minuteOfDay;
      } else if (s.clock < w.start) {
        total += w.length;
      }
    }
    if (days >= 2) {
      total += w.length * (WorkdaysBefore(e.dayNumber) - WorkdaysBefore(s.dayNumber + 1));
    }
  }
  *prime = total;
  return true;
}

}  // namespace orvane

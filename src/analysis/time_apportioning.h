// The part of a session that falls inside prime time: the normal working day, Monday to
// Friday.
#pragma once

#include <string_view>

#include "analysis/session_end.h"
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
// between. 0 when either date is not a valid date.
int PrimeMinutes(std::string_view s, std::string_view e, std::string_view primeStart,
                 std::string_view primeEnd);
int PrimeMinutes(const EventMoment& start, const EventMoment& end, const PrimeWindow& window);

// Weekday code of the date of an event time (two-digit year), from a table for 1980-1999.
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

// The prime minutes of the session from s to e, the same as PrimeMinutes of their texts:
// false (prime unchanged) when the window is not usable or the session spans so many days
// that the sum of its prime days would no longer be exact in single precision.
bool PrimeMinutesOfEnds(const SessionEnd& s, const SessionEnd& e, const WholePrimeWindow& window,
                        int* prime);

}  // namespace orvane

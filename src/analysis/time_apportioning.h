// The part of a session that falls inside prime time: the normal working day, Monday to
// Friday.
#pragma once

#include <string_view>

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

}  // namespace orvane

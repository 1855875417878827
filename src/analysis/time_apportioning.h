// The part of a session that falls inside prime time: the normal working day, Monday to
// Friday.
#pragma once

#include <string_view>

namespace orvane {

// Prime minutes of the session from s to e (both dd/mm/yy hh:mm...): the overlap with the
// prime window on its first and last day plus a whole prime day for every working day in
// between. 0 when either date is not a valid date.
int PrimeMinutes(std::string_view s, std::string_view e, std::string_view primeStart,
                 std::string_view primeEnd);

}  // namespace orvane

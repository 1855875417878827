// Times of day typed as "hh:mm" on the 24-hour clock, and the length of the prime day.
#pragma once

#include <string_view>

namespace orvane {

// True when the text has 5 characters, its first ":" at position 3, an hour part of at
// most 23 and a minute part of at most 59. Digits are not required.
bool ValidateTimeOfDay(std::string_view text);
float HourPart(std::string_view time);
float MinutePart(std::string_view time);
// (end hour - start hour) x 60 + (end minute - start minute); zero or negative when the
// end is not after the start.
float PrimeDayMinutes(std::string_view primeStart, std::string_view primeEnd);

}  // namespace orvane

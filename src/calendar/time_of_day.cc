#include "calendar/time_of_day.h"

#include "calendar/number_reading.h"

namespace orvane {

bool ValidateTimeOfDay(std::string_view text) {
  if (text.size() != 5 || text.find(':') != 2) return false;
  // Only the upper bounds are tested: "ab:cd" and "-1:30" are accepted as typed.
  return HourPart(text) <= 23.0f && MinutePart(text) <= 59.0f;
}

float HourPart(std::string_view time) { return ReadField(time, 1); }

float MinutePart(std::string_view time) { return ReadField(time, 4); }

float PrimeDayMinutes(std::string_view primeStart, std::string_view primeEnd) {
  return (HourPart(primeEnd) - HourPart(primeStart)) * 60.0f +
         (MinutePart(primeEnd) - MinutePart(primeStart));
}

}  // namespace orvane

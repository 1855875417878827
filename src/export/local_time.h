// Moments of sessions as ISO 8601 local times, and the calendar of the day numbers that
// session arithmetic counts in (day 0 is Thursday 31 December 1992). An odd hour 24 or
// minute or second 60 is carried into the next day, hour or minute, as the minutes of a
// session count them; so is a day the month does not have (31 February).
#pragma once

#include <cstdint>

#include "analysis/session_log.h"

namespace orvane {

struct CivilDate {
  int year = 1992, month = 12, day = 31;
};

// The Gregorian date of a day number.
CivilDate DateOfDayNumber(int64_t dayNumber);

// Monday 0 to Sunday 6.
int WeekdayIndex(int64_t dayNumber);
inline constexpr const char* kWeekdayNames[7] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                                 "Friday", "Saturday", "Sunday"};

// "yyyy-mm-dd", 10 characters (a year of 10000 or later takes more and is cut).
void PutDate(char* at, const CivilDate& date);

// "yyyy-mm-ddThh:mm:ss", 19 characters, for the minute index (MinuteIndex) and second.
inline constexpr int kLocalTimeLength = 19;
void PutLocalTime(char* at, int64_t minuteIndex, int second);
inline void PutLocalTime(char* at, const SessionMoment& moment) {
  PutLocalTime(at, MinuteIndex(moment.end), moment.timeStamp[kSecond]);
}

// Whole-number division rounding towards minus infinity.
inline int64_t FloorDivide(int64_t a, int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

}  // namespace orvane

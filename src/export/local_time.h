// Moments of sessions as ISO 8601 local times, and the calendar of the day numbers that
// session arithmetic counts in (day 0 is Thursday 31 December 1992). An odd hour 24 or
// minute or second 60 is carried into the next day, hour or minute, as the minutes of a
// session count them; so is a day the month does not have (31 February).
#pragma once

#include <array>
#include <cstdint>
#include <cstring>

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

// Whole-number division rounding towards minus infinity.
inline int64_t FloorDivide(int64_t a, int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

// "yyyy-mm-ddThh:mm:ss", 19 characters, for the minute index (MinuteIndex) and second.
inline constexpr int kLocalTimeLength = 19;
void PutLocalTime(char* at, int64_t minuteIndex, int second);
inline void PutLocalTime(char* at, const SessionMoment& moment) {
  PutLocalTime(at, MinuteIndex(moment.end), moment.timeStamp[kSecond]);
}

// The date texts of the days written lately, by day number modulo the slots: a listing
// writes millions of times on a few thousand days, mostly of the same day in a row, so
// the calendar is worked out once per day rather than once per time.
struct LocalTimeCache {
  static constexpr int kSlots = 64;
  struct Slot {
    int64_t day = INT64_MIN;
    std::array<char, 10> date{};
  };
  std::array<Slot, kSlots> slots;
};

// "hh:mm:00" of every minute of the day, and "00" to "59".
extern const std::array<std::array<char, 8>, 1440> kClockTexts;
extern const std::array<std::array<char, 2>, 60> kSecondTexts;

// Fills the slot with the date text of the day.
void FillDateSlot(LocalTimeCache::Slot& slot, int64_t day);

// "Thh:mm:ss" after the date at the start of at.
inline void PutClock(char* at, int64_t minuteOfDay, int second) {
  at[10] = 'T';
  std::memcpy(at + 11, kClockTexts[static_cast<size_t>(minuteOfDay)].data(), 8);
  std::memcpy(at + 17, kSecondTexts[static_cast<size_t>(second % 60)].data(), 2);
}

// As PutLocalTime above, with the date from the cache.
inline void PutLocalTime(LocalTimeCache& cache, char* at, int64_t minuteIndex, int second) {
  const int64_t minute = minuteIndex + second / 60;
  const int64_t day = FloorDivide(minute, 1440);
  LocalTimeCache::Slot& slot = cache.slots[static_cast<size_t>(day) % LocalTimeCache::kSlots];
  if (slot.day != day) FillDateSlot(slot, day);
  std::memcpy(at, slot.date.data(), 10);
  PutClock(at, minute - day * 1440, second);
}
inline void PutLocalTime(LocalTimeCache& cache, char* at, const SessionMoment& moment) {
  const int second = moment.timeStamp[kSecond];
  const int minuteOfDay = moment.end.minuteOfDay;
  if (second >= 60 || minuteOfDay >= 1440) {
    PutLocalTime(cache, at, MinuteIndex(moment.end), second);
    return;
  }
  // An ordinary time, nothing to carry: its day and minute as they are.
  const int64_t day = moment.end.dayNumber;
  LocalTimeCache::Slot& slot = cache.slots[static_cast<size_t>(day) % LocalTimeCache::kSlots];
  if (slot.day != day) FillDateSlot(slot, day);
  std::memcpy(at, slot.date.data(), 10);
  PutClock(at, minuteOfDay, second);
}

}  // namespace orvane

// One end of a session, a login or a logout, as whole numbers: what closing a session needs
// of its two ends, worked out once from the record's time stamp instead of being read back
// from the 14-character text of the table record at every close.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "records/event_format.h"

namespace orvane {

// Every field holds the value that the event time text ("dd/mm/yy hh:mm") reads as.
struct SessionEnd {
  // The date text as a number: day, month and year as written (a year below 10, written
  // with a blank, counts 100 more), so that two ends are equal exactly when "dd/mm/yy" is.
  uint32_t date = 0;
  int32_t dayNumber = 0;  // DayNumberOfEventDate of day, month and year % 100
  // The time of day twice: hour x 256 + minute compares as the (hour, minute) pair (minute
  // 60 stays below the next hour), hour x 60 + minute gives differences in minutes.
  uint16_t clock = 0;
  int16_t minuteOfDay = 0;
  uint8_t weekday = 0;  // weekday code of the date, kInvalidWeekday when it is no valid date
};

// A login or logout as session pairing takes it: the record's raw time stamp (year, month,
// day, hour, minute, second), its kind and, for a login or logout, its end.
struct StampedEvent {
  std::array<uint8_t, 6> timeStamp{};
  EventKind kind = EventKind::kOther;
  SessionEnd end;
};

// The facts of the last date seen: events come in time order, so one date serves many.
struct SessionEndCache {
  uint32_t rawDate = UINT32_MAX;  // RawDateOf the time stamp
  SessionEnd date;                // its date, dayNumber and weekday
};

// The year, month and day bytes of a time stamp as one number, in one load: two stamps
// have the same date exactly when the numbers are equal (they do not order the dates).
inline uint32_t RawDateOf(const std::array<uint8_t, 6>& t) {
  uint32_t bytes;
  std::memcpy(&bytes, t.data(), 4);
  return bytes & (std::endian::native == std::endian::little ? 0x00FFFFFFu : 0xFFFFFF00u);
}

// The hour and minute of a time stamp as hour x 256 + minute, in one load.
inline uint16_t ClockOf(const std::array<uint8_t, 6>& t) {
  uint16_t bytes;
  std::memcpy(&bytes, t.data() + 3, 2);
  return std::endian::native == std::endian::little ? __builtin_bswap16(bytes) : bytes;
}

// Works out the facts of the date of a time stamp into the cache.
void ReadSessionEndDate(SessionEndCache& cache, const std::array<uint8_t, 6>& timeStamp);

// Fills event from a record's time stamp and kind. Logins and logouts (whose time stamps
// passed the plausibility test) get their end; other events only the stamp and kind.
inline void StampEvent(SessionEndCache& cache, const std::array<uint8_t, 6>& t, EventKind kind,
                       StampedEvent& event) {
  event.timeStamp = t;
  event.kind = kind;
  if (kind == EventKind::kOther) return;
  // t: year, month, day, hour, minute, second.
  if (RawDateOf(t) != cache.rawDate) ReadSessionEndDate(cache, t);
  event.end = cache.date;
  // A login's or logout's hour and minute passed the plausibility test: below 100, each
  // reads as itself.
  event.end.clock = ClockOf(t);
  event.end.minuteOfDay = static_cast<int16_t>(t[3] * 60 + t[4]);
}

// The stamp of an event time as the pass writes it ("dd/mm/yy hh:mm:ss", every field two
// digits, the year's tens possibly a blank): the stamp that is written as that text.
std::array<uint8_t, 6> TimeStampOfEventTime(std::string_view eventTime);

// The first count (at most 17) characters of the event's time, "dd/mm/yy hh:mm:ss".
void WriteEventTime(const StampedEvent& event, char* at, size_t count);

// Whole minutes from one end to the other, seconds ignored: MinutesBetween of their texts.
inline int MinutesBetween(const SessionEnd& from, const SessionEnd& to) {
  return (to.dayNumber - from.dayNumber) * 1440 + (to.minuteOfDay - from.minuteOfDay);
}

}  // namespace orvane

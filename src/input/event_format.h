// An accounting record as an event: its time, day first, and its kind.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace orvane {

struct Event {
  std::string eventTime;  // "dd/mm/yy hh:mm:ss", 17 characters
  char eventKind = ' ';   // 'I' login, 'O' logout, ' ' any other record
};

// Builds the event time from a time stamp (year, month, day, hour, minute, second) and the
// kind from the comment type.
void FormatEvent(uint8_t commentType, const std::array<uint8_t, 6>& timeStamp, Event& event);

// Characters 4-5, "/", 1-2, "/", 7.. of a day-first text: the same date month first.
std::string MonthFirst(const std::string& dayFirst, size_t tailEnd = std::string::npos);
// Characters 4-5, "/", 1-2, "/", 7-8 of a month-first date: the same date day first
// (the rearrangement is its own inverse).
std::string DayFirst(const std::string& monthFirst);

}  // namespace orvane

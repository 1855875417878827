// An accounting record as an event: its time, day first, and its kind.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "records/accounting_record.h"

namespace orvane {

// What a record is to session pairing. The letters are those the entity table keeps as
// an entry's last event.
enum class EventKind : char { kLogin = 'I', kLogout = 'O', kOther = ' ' };

struct Event {
  std::string eventTime;  // "dd/mm/yy hh:mm:ss", 17 characters
  EventKind eventKind = EventKind::kOther;
};

// Builds the event time from a time stamp (year, month, day, hour, minute, second) and the
// kind from the comment type.
void FormatEvent(uint8_t commentType, const std::array<uint8_t, 6>& timeStamp, Event& event);

// The two characters written for each value a time stamp byte can hold: below 10 a "0"
// and the digit, otherwise the last two digits of the number.
struct TwoDigitTable {
  char pairs[256][2];
  constexpr TwoDigitTable() : pairs() {
    for (int value = 0; value < 256; ++value) {
      pairs[value][0] = static_cast<char>('0' + value / 10 % 10);
      pairs[value][1] = static_cast<char>('0' + value % 10);
    }
  }
};
inline constexpr TwoDigitTable kTwoDigits;

inline void PutTwoDigits(char* at, uint8_t value) {
  at[0] = kTwoDigits.pairs[value][0];
  at[1] = kTwoDigits.pairs[value][1];
}

// The kind of an event of the comment type.
inline EventKind EventKindOf(uint8_t commentType) {
  // Looked up rather than tested: logins and logouts follow no pattern in a busy file.
  static constexpr auto kKinds = [] {
    std::array<EventKind, 256> kinds{};
    kinds.fill(EventKind::kOther);
    kinds[kLoginType] = EventKind::kLogin;
    kinds[kLogoutType] = EventKind::kLogout;
    return kinds;
  }();
  return kKinds[commentType];
}
// The parts of the event time, written where they are needed: "dd/mm/yy" (8 characters) and
// " hh:mm:ss" (9 characters). Every field keeps its last two digits, the year a blank for
// its tens below 10.
void PutEventDate(const std::array<uint8_t, 6>& timeStamp, char* at);
void PutEventClock(const std::array<uint8_t, 6>& timeStamp, char* at);

// Characters 4-5, "/", 1-2, "/", 7.. of a day-first text: the same date month first.
std::string MonthFirst(const std::string& dayFirst, size_t tailEnd = std::string::npos);
// Characters 4-5, "/", 1-2, "/", 7-8 of a month-first date: the same date day first
// (the rearrangement is its own inverse). A four-digit year (mm/dd/yyyy) gives its last two
// digits.
std::string DayFirst(const std::string& monthFirst);

}  // namespace orvane

// One record of an accounting data file, as far as the analysis uses it.
#pragma once

#include <array>
#include <cstdint>

namespace orvane {

enum TimeField { kYear = 0, kMonth, kDay, kHour, kMinute, kSecond };

// A record's year byte y is the year 1900 + y (96 is 1996, 100 is 2000).
inline constexpr int kRecordYearBase = 1900;

inline constexpr uint8_t kLoginType = 3, kLogoutType = 4, kServerBootType = 8,
                         kServerDownType = 9;

struct AccountingRecord {
  std::array<uint8_t, 6> timeStamp{};    // year - 1900, month, day, hour, minute, second
  uint8_t commentType = 0;
  std::array<uint8_t, 4> clientId{};     // bindery object ID of the user, raw
  std::array<uint8_t, 6> nodeAddress{};  // workstation address, raw; kept from the last
                                         // login, logout or type 5 record
  bool isCorrupt = false;                // the record's own time stamp is implausible
};

}  // namespace orvane

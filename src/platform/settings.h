// The settings that stand in for the old PC: today's date, extended memory, processor
// class and the network attachment, from STAVRIK_* environment variables.
#pragma once

#include <cstdint>
#include <string>

#include "calendar/calendar.h"

namespace orvane {

struct Settings {
  CalendarDate today;           // STAVRIK_TODAY=mm/dd/yyyy or the system clock
  bool todayGiven = false;      // today is STAVRIK_TODAY's, not the clock's
  bool storePresent = true;     // STAVRIK_XMS_KB=none: no extended-memory service
  int32_t freeKilobytes = 16384;  // STAVRIK_XMS_KB=N
  int processorClass = 486;     // STAVRIK_CPU=N
  bool netWareAttached = false; // STAVRIK_NETWARE=1/0, else an ncpfs mount
};

// Reads the settings; false with a clear message when a value is malformed.
bool ReadSettings(Settings* settings, std::string* error);

// Today's date now: STAVRIK_TODAY when given, else the system clock (which a long run may
// see pass midnight).
CalendarDate Today(const Settings& settings);

// mm/dd/yy of a date (two-digit year).
std::string ShortDateText(const CalendarDate& date);
// The time of day now, hh:mm:ss.
std::string TimeOfDayText();

}  // namespace orvane

// The machine services the start-up checks and the dialogue ask about: whether the PC is
// attached to a NetWare server, the weekday of a date (which doubles as the date check),
// and the processor class. On Linux the settings stand in for the old machine.
#pragma once

#include "platform/settings.h"

namespace orvane {

inline constexpr int kRefusedDate = 255;

// True when the PC counts as attached to a NetWare server (STAVRIK_NETWARE, else an ncpfs
// mount).
bool NetWareAttached(const Settings& settings);

// 0 for Sunday to 6 for Saturday, by Gregorian arithmetic; 255 for a date that does not
// exist or a year outside 1980-2099. Nothing of the system clock changes.
int WeekdayOfDate(int day, int month, int year);

// The processor class number: 86 and below older than recommended, 386 slow, any other
// number adequate (STAVRIK_CPU, 486 by default).
int ProcessorClass(const Settings& settings);

}  // namespace orvane

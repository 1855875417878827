// The machine services the start-up checks and the dialogue ask about: whether the PC is
// attached to a NetWare server, and the processor class. On Linux the settings stand in
// for the old machine.
#pragma once

#include "platform/settings.h"

namespace orvane {

// True when the PC counts as attached to a NetWare server (STAVRIK_NETWARE, else an ncpfs
// mount).
bool NetWareAttached(const Settings& settings);

// The processor class number: 86 and below older than recommended, 386 slow, any other
// number adequate (STAVRIK_CPU, 486 by default).
int ProcessorClass(const Settings& settings);

}  // namespace orvane

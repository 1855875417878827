/*
 * Both services read the settings directly, with no call to the system.
 */
#include "platform/dos_services.h"

namespace orvane {

bool NetWareAttached(const Settings& settings) { return settings.netWareAttached; }

int ProcessorClass(const Settings& settings) { return settings.processorClass; }

}  // namespace orvane

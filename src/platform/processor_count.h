// How many processors this process may run on.
#pragma once

namespace orvane {

// The processors of the process's affinity mask (sched_getaffinity); 1 when it cannot be
// read.
int UsableProcessors();

}  // namespace orvane

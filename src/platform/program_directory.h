// Where the running program lives. An installed program is started from any data
// directory; its own files (the help file) are found from its real path.
#pragma once

#include <string>

namespace orvane {

// The directory of the running program's real path (links resolved), as the system tells
// it; false when it cannot.
bool RunningProgramDirectory(std::string* directory);

}  // namespace orvane

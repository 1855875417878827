// The yes/no question box, such as "All parameters entered correctly? (Y/N)".
#pragma once

#include <string_view>

#include "ui/console.h"

namespace orvane {

// Draws a box centred on the screen with its top at the row (clamped to 1-21): the prompt
// (cut to 59 characters) followed by "? (Y/N)", yellow on blue (black on white on a
// monochrome display), with a shadow. Waits for Y or N in either case, ignoring every
// other key, then puts back the four rows it covered and the cursor. True for yes.
// Keys typed before are not dropped: callers clear the keyboard first.
// An empty prompt answers true at once without drawing or waiting.
bool YesNoBox(Console& console, int row, std::string_view prompt);

}  // namespace orvane

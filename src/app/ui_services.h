// The interface pieces the dialogue and the run use: windows, boxes, the line editor, help,
// the file picker and plain console input.
#pragma once

#include <string>
#include <string_view>

#include "ui/console.h"
#include "ui/message_box.h"
#include "ui/window.h"
#include "ui/yes_no_box.h"

namespace orvane {

// Asks on the prompt line (row 20) with the key line on row 22. False when the user pressed
// End: the caller leaves the program. F2 (when offered) answers with the picked file.
bool EditLine(Console& console, std::string_view prompt, bool offerFileList, int helpTopic,
              std::string* answer);
void ShowHelp(Console& console, int topic);
// The file chosen from the files matching the pattern, or empty.
std::string PickFile(Console& console, std::string_view pattern);
// One line of plain input at the cursor, at most maxLength characters, ended by Enter.
std::string ReadConsoleLine(Console& console, int maxLength);

}  // namespace orvane

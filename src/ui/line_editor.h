// Reading answers: the line editor of the parameter questions, with its help, data file
// list and leave keys, and the plain one-line console input.
#pragma once

#include <string>
#include <string_view>

#include "ui/console.h"

namespace orvane {

// Asks a question on the prompt line, row 20, with the keys offered listed on row 22 in
// red on white: "F1:Help " when helpTopic is above 0, "F2:Data File list " when
// offerFileList is set, and always "End:Leave program". Row 22 is first cleared in the
// attribute of its first cell. Keys typed ahead are dropped. The answer is typed after
// the prompt and one space, up to 79 - prompt length characters: Backspace rubs out the
// last character, Esc empties the answer, Tab, other control keys and characters from
// 128 on sound the bell, characters past the limit are ignored silently. F1 shows the
// help topic; F2 opens the data file list on "*.DAT" and takes its result, empty or
// not, as the answer at once. Enter returns the answer as typed.
// Returns true with *answer set, or false when the user pressed End (the caller then
// leaves the program). The cursor is hidden on return; the current colour is 7 on 1.
bool EditLine(Console& console, std::string_view prompt, bool offerFileList, int helpTopic,
              std::string* answer);

// Reads one line at the cursor in the current colour, without help or leave keys: the
// characters typed (at most maxLength; the bell sounds past it and for control keys),
// Backspace rubs out the last one, Esc empties the line, Enter ends it. Function keys
// are ignored. The cursor is visible while the line is typed.
std::string ReadConsoleLine(Console& console, int maxLength);

}  // namespace orvane

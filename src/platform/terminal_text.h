// Text from files, names and the environment on its way to a terminal in a message. Such
// text may hold bytes that a terminal takes as commands (escape sequences retitle the
// window or move the cursor), so they are shown as "\xNN" instead; the files themselves
// keep their bytes.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace orvane {

// The text with every control byte (00-1F, 7F), every C1 control (80-9F, alone or as the
// two-byte UTF-8 form C2 80 - C2 9F) and every byte that is no part of valid UTF-8 written
// as "\x" and two upper-case hex digits. Printable ASCII and valid UTF-8 stay as they are.
std::string TerminalSafe(std::string_view text);

// Prints the message, made safe, and a line feed.
void PrintMessage(std::FILE* stream, std::string_view message);

}  // namespace orvane

// What the program makes sure of before it shows its screen: that it runs in its own
// directory, that the processor is fast enough (or the user accepts a slow one), and that
// the extended store for the station and user tables can be reserved. Then the title
// screen that the parameter dialogue fills.
#pragma once

#include <string>
#include <vector>

#include "platform/extended_store.h"
#include "ui/console.h"

namespace orvane {

inline constexpr const char* kNotInstallationDirectory =
    "This application must be executed from it's installation directory.";

// True when the current directory holds a non-empty regular file named STAVRIK.EXE or
// stavrik (either case), or when the running program's directory is known (not empty):
// an installed program runs in any data directory. The current directory is the data
// directory either way.
bool CheckInstallationDirectory(const std::string& programDirectory);

// Asks about an old processor (class 86 and below) or an 80386; true when the processor is
// adequate or the user answers Yes. On No the screen is cleared and the run ends.
bool CheckCpuClass(Console& console, int processorClass);

// Reserves the store block. False when there is no extended-memory service, too little of
// it, or the reservation fails: the message is then drawn on a cleared white-on-black
// screen and its lines are handed back, to be printed again once the terminal is given
// back.
bool CheckExtendedMemory(Console& console, ExtendedStore& store, std::vector<std::string>* lines);

// The title box on rows 1-3, the version, the rule on row 19 and the column-16 divider of
// the summary panel; the colour is left white on blue.
void DrawTitleScreen(Console& console);

}  // namespace orvane

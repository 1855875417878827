// Help pages for the questions of the parameter screen and for the analysis, read from
// the help file "velt.hlp" each time help is asked for.
//
// The help file is text, lines ending in CR LF (a bare LF is accepted too). A topic
// starts with a header line "TOPIC nn ll ww" ("TOPIC" in any case; columns 7-8 the topic
// number, 10-11 the number of text lines, 13-14 the text width), followed by its lines.
#pragma once

#include <string>

#include "ui/console.h"

namespace orvane {

inline constexpr char kHelpFileName[] = "velt.hlp";

// Where the help file is: the current directory first (the name in any case), then the
// program directory, then "../share/orvane/" from it, where an installation puts it. The
// first non-empty regular file that opens wins; false when there is none. An empty
// program directory means the current directory only.
bool FindHelpFile(const std::string& programDirectory, std::string* path);

// Shows the first topic of that number with a usable line count and width (at most 20
// lines of at most 76 characters shown, each line centred by its full length) in a
// double-framed white-on-black window, with "Hit any key to CONTINUE" on its bottom
// frame; or a white-on-red notice when there is no help file or no such topic. Waits for
// any key (keys typed ahead are dropped first) and leaves the screen, the cursor and the
// current colour as they were.
void ShowHelp(Console& console, int topic);

}  // namespace orvane

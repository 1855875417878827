// The data file list offered by F2 at the source file questions: the files of a directory
// that match a pattern, in a framed grid of four columns, chosen with the arrow keys.
#pragma once

#include <string>
#include <string_view>

#include "ui/console.h"

namespace orvane {

inline constexpr int kMostListedFiles = 60;

// Lists the normal files matching the pattern (a drive, a directory and a name pattern
// with "*" and "?"; empty means "*.*"; a bare directory means all its files) and returns
// the chosen one as its directory, upper-cased and ending in "\", followed by the name
// field of the directory search (the name padded with spaces to 12 characters). A single
// match is returned at once without a list. Enter takes the highlighted name, Esc gives
// an empty result. An unknown directory, an illegal name pattern or no match is shown in
// a message box and gives an empty result. The current directory is the same afterwards.
std::string PickFile(Console& console, std::string_view pattern);

}  // namespace orvane

// Framed windows drawn over the screen. Each window keeps the cells it covers in a save
// area shared by all open windows and puts them back when it closes, so boxes, help
// pages and file lists leave the parameter screen exactly as they found it.
#pragma once

#include <cstdint>

#include "ui/console.h"

namespace orvane {

// Border styles: 0 none, 1 single line, 2 double line, 3 single sides with double top and
// bottom, 4 double sides with single top and bottom, 5-8 as 3, 2, 1 and 4 with tees for
// the top corners.
inline constexpr int kBorderNone = 0;
inline constexpr int kBorderSingle = 1;
inline constexpr int kBorderDouble = 2;
inline constexpr int kShadowNone = 0;
inline constexpr int kShadowLeft = 1;
inline constexpr int kShadowRight = 2;

// Opens a window at (row, column), height rows by width columns, filled with spaces in the
// attribute and framed in the border style, with a grey-on-black shadow on one side; with
// zoom exactly 1 it grows from its centre with short pauses first.
// The arguments are normalised first: row at least 1, column at least 2, height and width
// at least 3, an unknown border style becomes 1, an unknown shadow side none.
// Returns 0 when the window is open. Returns 1, and changes nothing, when the window would
// reach below row 23 or right of column 78, or when the save area has no room left.
int OpenWindow(Console& console, int row, int column, int height, int width, uint8_t attribute,
               int borderStyle, int shadowSide, int zoom);

// Closes the most recently opened window that is still open, putting back exactly the
// cells it covered. Returns 0, or 1 when no window is open.
int CloseWindow(Console& console);

}  // namespace orvane

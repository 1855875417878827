// Message boxes: the Esc box that reports every refused answer and file problem, the box
// that ends the run, and dropping keys typed ahead before either is shown.
#pragma once

#include <string_view>

#include "ui/console.h"

namespace orvane {

// Drops every key waiting in the keyboard buffer; keys pressed afterwards wait as usual.
void ClearKeyboard(Console& console);

// Shows the message and "  press <ESC>" yellow on red in a framed box on rows 15-17,
// centred on column 40 with "ESC" in bright white, waits for Esc (every other key is
// read and dropped) and removes the box. Callers clear the keyboard first. A message of
// 61 characters or more does not fit a window: nothing is shown and nothing is waited for.
void MessageBox(Console& console, std::string_view message);

// Shows "Hit any key to EXIT" white on red in a double-framed box from the row, column 30;
// drops keys typed ahead, waits for any key and removes the box. The cursor stays after
// the text and the current colour stays white on red.
void HitAnyKeyBox(Console& console, int row);

}  // namespace orvane

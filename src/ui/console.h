// The console: screen model, current colour and cursor, keyboard, and the direct-to-screen
// toolkit (coloured text at a position, clearing to the end of a line).
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/console_backend.h"
#include "ui/screen_model.h"

namespace orvane {

// The screen cells under an open window, kept to be put back when it closes.
struct SavedWindow {
  int top = 1;
  int left = 1;
  int rows = 0;
  int columns = 0;
  std::vector<Cell> cells;  // rows x columns, row by row
};

// The save area shared by all open windows, in bytes: each window takes 6 bytes of
// bookkeeping and 2 per saved cell.
inline constexpr int kWindowSaveAreaBytes = 8192;

struct Console {
  ScreenModel screen;
  ConsoleBackend* backend = nullptr;  // none: nothing is shown and no key ever arrives
  std::chrono::steady_clock::time_point lastShown{};
  int pendingScan = -1;              // scan code of an extended key whose 0 byte was already read
  std::vector<SavedWindow> windows;  // open windows, the most recent last
  int saveAreaUsed = 0;              // bytes of the save area taken by the open windows
  // The running program's directory: its own files (the help file) are looked for there
  // after the current directory. Empty: in the current directory only.
  std::string programDirectory;
};

// Attribute byte from foreground (0-31, 16-31 blinking) and background (0-7).
uint8_t ColorAttribute(int foreground, int background);

void SetColor(Console& console, int foreground, int background);
// Moves the cursor; a row or column of 0 leaves that coordinate unchanged.
void MoveCursor(Console& console, int row, int column);
void SetCursorVisible(Console& console, bool visible);
// Fills the screen with spaces in the current colour; cursor to row 1, column 1.
void ClearScreen(Console& console);
// Prints at the cursor in the current colour and advances the cursor; a line that runs
// past column 80 continues on the next row, the screen scrolls at its end.
void PrintText(Console& console, std::string_view text);
// Moves the cursor to column 1 of the next row (scrolling at the bottom).
void PrintNewLine(Console& console);

// Writes text with the attribute from (row, column), clamped to the screen, without moving
// the cursor; returns 1 for an empty text (nothing written), else 0.
int WriteText(Console& console, int row, int column, std::string_view text, uint8_t attribute);
// Fills from the cursor to column 80 with spaces in the attribute of the cell under the
// cursor (or the given non-zero attribute); with rowsBelow, every row below as well.
void ClearToEndOfLine(Console& console, uint8_t attribute = 0, bool rowsBelow = false);
// Clears a whole row from column 1 in the attribute of its first cell; cursor unchanged.
void ClearRow(Console& console, int row);

// "" when no key waits; one character for an ordinary key; "\0" + scan code for an
// extended key.
std::string ReadKeyNoWait(Console& console);
// Blocks until a key arrives.
std::string ReadKey(Console& console);
void Beep(Console& console);

// Whether the display shows colours; a monochrome display gets the boxes' black-and-white
// attributes. No backend counts as colour.
bool IsColorDisplay(const Console& console);

// Shows the model on the terminal: at once when forced, else at most every 1/60 second.
void FlushScreen(Console& console, bool force = false);

}  // namespace orvane

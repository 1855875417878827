/*
 * Holds the 80 x 25 screen as an in-memory model that every drawing call edits directly. Nothing
 * reaches the terminal until FlushScreen hands the model to the backend. Flushing is limited to
 * about 60 times a second unless forced, and ReadKey forces it so the picture is current before it
 * blocks. Keys come from the backend as DOS bytes and are regrouped here into one-character or
 * "\0" + scan-code strings. Without a backend the model still changes, but nothing is shown and
 * ReadKey answers Esc.
 */
#include "ui/console.h"

#include <algorithm>

namespace orvane {

namespace {

// Integer division makes the interval 16 ms.
constexpr auto kFlushInterval = std::chrono::milliseconds(1000 / 60);

// Rows 2-25 move up one row and the freed bottom row is filled with spaces in the current
// attribute; the cursor does not move.
void ScrollUp(ScreenModel& screen) {
  std::copy(screen.cells.begin() + kScreenColumns, screen.cells.end(), screen.cells.begin());
  for (int column = 1; column <= kScreenColumns; ++column) {
    screen.At(kScreenRows, column) = Cell{' ', screen.currentAttribute};
  }
}

}  // namespace

uint8_t ColorAttribute(int foreground, int background) {
  // Out-of-range values fall back to white and black rather than spilling into other bits.
  if (foreground > 31 || foreground < 0) foreground = 7;
  if (background > 7 || background < 0) background = 0;
  int blink = 0;
  // Foregrounds 16-31 become 0-15 with the blink bit. ColorAttribute(20, 1) = 1 * 16 + 4 + 128 =
  // 148, and (14, 1) gives 30.
  if (foreground >= 16) {
    foreground -= 16;
    blink = 128;
  }
  return static_cast<uint8_t>(background * 16 + foreground + blink);
}

void SetColor(Console& console, int foreground, int background) {
  console.screen.currentAttribute = ColorAttribute(foreground, background);
}

void MoveCursor(Console& console, int row, int column) {
  // A row or column above the screen is clamped: row 30 becomes 25.
  if (row > 0) console.screen.cursorRow = std::clamp(row, 1, kScreenRows);
  if (column > 0) console.screen.cursorColumn = std::clamp(column, 1, kScreenColumns);
}

void SetCursorVisible(Console& console, bool visible) { console.screen.cursorVisible = visible; }

void ClearScreen(Console& console) {
  console.screen.cells.fill(Cell{' ', console.screen.currentAttribute});
  console.screen.cursorRow = 1;
  console.screen.cursorColumn = 1;
}

void PrintNewLine(Console& console) {
  ScreenModel& screen = console.screen;
  screen.cursorColumn = 1;
  // On the bottom row the screen scrolls and the cursor stays on row 25.
  if (screen.cursorRow == kScreenRows) {
    ScrollUp(screen);
  } else {
    ++screen.cursorRow;
  }
}

void PrintText(Console& console, std::string_view text) {
  ScreenModel& screen = console.screen;
  for (char c : text) {
    screen.At(screen.cursorRow, screen.cursorColumn) =
        Cell{static_cast<uint8_t>(c), screen.currentAttribute};
    // A character written in column 80 moves the cursor to the next row, which scrolls at the
    // bottom.
    if (screen.cursorColumn == kScreenColumns) {
      PrintNewLine(console);
    } else {
      ++screen.cursorColumn;
    }
  }
}

int WriteText(Console& console, int row, int column, std::string_view text, uint8_t attribute) {
  if (text.empty()) return 1;
  // The start is a row-major cell index, so text past column 80 continues at column 1 of the next
  // row. Row 2, column 79 is index 1 * 80 + 78 = 158.
  int index = (std::clamp(row, 1, kScreenRows) - 1) * kScreenColumns +
              (std::clamp(column, 1, kScreenColumns) - 1);
  for (char c : text) {
    // Text reaching the end of the screen is cut off; it never scrolls.
    if (index >= kScreenRows * kScreenColumns) break;
    console.screen.cells[index++] = Cell{static_cast<uint8_t>(c), attribute};
  }
  return 0;
}

void ClearToEndOfLine(Console& console, uint8_t attribute, bool rowsBelow) {
  ScreenModel& screen = console.screen;
  // Attribute 0 means take the colour under the cursor, so black on black cannot be asked for
  // explicitly.
  if (attribute == 0) attribute = screen.At(screen.cursorRow, screen.cursorColumn).attribute;
  for (int column = screen.cursorColumn; column <= kScreenColumns; ++column) {
    screen.At(screen.cursorRow, column) = Cell{' ', attribute};
  }
  if (!rowsBelow) return;
  for (int row = screen.cursorRow + 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      screen.At(row, column) = Cell{' ', attribute};
    }
  }
}

void ClearRow(Console& console, int row) {
  ScreenModel& screen = console.screen;
  const int savedRow = screen.cursorRow;
  const int savedColumn = screen.cursorColumn;
  screen.cursorRow = row;
  screen.cursorColumn = 1;
  // The cell at (row, 1) supplies the attribute, because the cursor was moved there first.
  ClearToEndOfLine(console);
  screen.cursorRow = savedRow;
  screen.cursorColumn = savedColumn;
}

static std::string KeyFromBytes(Console& console, bool wait) {
  if (console.backend == nullptr) return "";
  // A scan code kept from an earlier read is returned before anything new is read.
  if (console.pendingScan >= 0) {
    std::string key(1, '\0');
    key += static_cast<char>(console.pendingScan);
    console.pendingScan = -1;
    return key;
  }
  const int first = console.backend->ReadKeyByte(wait);
  if (first < 0) return "";
  if (first != 0) return std::string(1, static_cast<char>(first));
  // The scan code is read with waiting, even on a non-waiting read, since it follows its 0 byte. A
  // failed read yields scan code 0.
  const int scan = console.backend->ReadKeyByte(true);
  std::string key(1, '\0');
  key += static_cast<char>(scan < 0 ? 0 : scan);
  return key;
}

std::string ReadKeyNoWait(Console& console) {
  // This flush is not forced, so a caller polling in a loop updates the display at most every 16
  // ms.
  FlushScreen(console);
  return KeyFromBytes(console, false);
}

std::string ReadKey(Console& console) {
  // Esc is returned at once so that loops waiting for a key end instead of blocking forever.
  if (console.backend == nullptr) return std::string(1, '\x1b');
  FlushScreen(console, true);
  return KeyFromBytes(console, true);
}

void Beep(Console& console) {
  if (console.backend != nullptr) console.backend->Bell();
}

bool IsColorDisplay(const Console& console) {
  return console.backend == nullptr || console.backend->ShowsColor();
}

void FlushScreen(Console& console, bool force) {
  if (console.backend == nullptr) return;
  const auto now = std::chrono::steady_clock::now();
  // `lastShown` starts at the clock's epoch, so the first flush always shows.
  if (!force && now - console.lastShown < kFlushInterval) return;
  console.lastShown = now;
  console.backend->Show(console.screen);
}

}  // namespace orvane

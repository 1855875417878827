/*
 * Shows modal boxes in windows over the screen and waits on ReadKey: MessageBox waits for Esc,
 * HitAnyKeyBox for any key. Each closes its window so the covered cells come back.
 */
#include "ui/message_box.h"

#include <string>

#include "ui/window.h"

namespace orvane {

namespace {

constexpr uint8_t kMessageAttribute = 78;  // yellow on red
constexpr uint8_t kEscapeAttribute = 79;   // bright white on red
constexpr int kMessageTop = 15;
constexpr char kExitText[] = "Hit any key to EXIT";

}  // namespace

void ClearKeyboard(Console& console) {
  // Setting pendingScan to -1 also drops a scan code left from a half-read extended key.
  console.pendingScan = -1;
  if (console.backend != nullptr) console.backend->DropPendingKeys();
}

void MessageBox(Console& console, std::string_view message) {
  const std::string text = std::string(message) + "  press <ESC>";
  const int length = static_cast<int>(text.size());
  const int width = length + 4;
  // A 34-character text gives width 38 and left 40 - 19 = 21, so the box spans columns 21 to 58.
  const int left = 40 - width / 2;
  if (OpenWindow(console, kMessageTop, left, 3, width, kMessageAttribute, kBorderSingle,
                 kShadowRight, 0) != 0) {
    return;
  }
  WriteText(console, kMessageTop + 1, left + 2, text, kMessageAttribute);
  // The text starts at left + 2, so the ESC inside "<ESC>" begins at left + length - 2, column 53
  // for a 34-character text.
  WriteText(console, kMessageTop + 1, left + length - 2, "ESC", kEscapeAttribute);
  while (ReadKey(console) != "\x1b") {
  }
  CloseWindow(console);
}

void HitAnyKeyBox(Console& console, int row) {
  const int width = static_cast<int>(sizeof kExitText - 1) + 6;
  const bool opened = OpenWindow(console, row, 30, 3, width, ColorAttribute(7, 4), kBorderDouble,
                                 kShadowRight, 0) == 0;
  MoveCursor(console, row + 1, 33);
  SetColor(console, 7, 4);
  PrintText(console, kExitText);
  ClearKeyboard(console);
  ReadKey(console);
  if (opened) CloseWindow(console);
}

}  // namespace orvane

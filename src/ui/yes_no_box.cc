/*
 * Asks a yes/no question in a box. YesNoBox saves the four whole rows that the box and its shadow
 * cover and hides the cursor. DrawBox paints the frame, prompt and shadow, and ReadKey is called
 * in a loop until Y or N. The rows and the cursor state are then copied back.
 */
#include "ui/yes_no_box.h"

#include <algorithm>
#include <array>
#include <string>

namespace orvane {

namespace {

constexpr size_t kLongestPrompt = 59;
constexpr int kBoxRows = 4;  // frame of three rows and the shadow row
constexpr uint8_t kColorBoxAttribute = 30;
constexpr uint8_t kMonochromeBoxAttribute = 112;
constexpr uint8_t kShadowAttribute = 7;

bool WaitForYesOrNo(Console& console) {
  while (true) {
    // An extended key comes back as two bytes, so it matches neither letter.
    const std::string key = ReadKey(console);
    if (key == "Y" || key == "y") return true;
    if (key == "N" || key == "n") return false;
  }
}

void DrawBox(Console& console, int top, int left, std::string_view prompt) {
  // 13 counts the two frame columns, two spaces on each side and "? (Y/N)"; a 59-character prompt
  // gives 72.
  const int width = static_cast<int>(prompt.size()) + 13;
  const uint8_t attribute = IsColorDisplay(console) ? kColorBoxAttribute : kMonochromeBoxAttribute;
  const std::string rule(width - 2, '\xc4');
  WriteText(console, top, left, "\xda" + rule + "\xbf", attribute);
  WriteText(console, top + 1, left, "\xb3  " + std::string(prompt) + "? (Y/N)  \xb3", attribute);
  WriteText(console, top + 2, left, "\xc0" + rule + "\xd9", attribute);
  WriteText(console, top + 3, left + 1, std::string(width, ' '), kShadowAttribute);
  WriteText(console, top + 1, left + width, " ", kShadowAttribute);
  WriteText(console, top + 2, left + width, " ", kShadowAttribute);
}

}  // namespace

bool YesNoBox(Console& console, int row, std::string_view prompt) {
  if (prompt.empty()) return true;
  // The cap of 21 keeps the saved rows, top to top + 3, within row 24.
  const int top = std::clamp(row, 1, 21);
  prompt = prompt.substr(0, kLongestPrompt);
  const int width = static_cast<int>(prompt.size()) + 13;
  // A 32-character prompt gives width 45 and left (80 - 45) / 2 + 1 = 18.
  const int left = (kScreenColumns - width) / 2 + 1;

  const auto first = console.screen.cells.begin() + (top - 1) * kScreenColumns;
  std::array<Cell, kBoxRows * kScreenColumns> saved;
  std::copy(first, first + saved.size(), saved.begin());
  const bool cursorWasVisible = console.screen.cursorVisible;
  SetCursorVisible(console, false);

  DrawBox(console, top, left, prompt);
  const bool answer = WaitForYesOrNo(console);

  std::copy(saved.begin(), saved.end(), first);
  SetCursorVisible(console, cursorWasVisible);
  return answer;
}

}  // namespace orvane

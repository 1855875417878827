// Stand-ins for the line editor, help, file picker and plain input until the interface
// library provides them.
#include <string>

#include "app/ui_services.h"
#include "platform/file_services.h"

namespace orvane {

namespace {

// Extended keys arrive as two characters, a zero byte and then a code. Giving the length 2 keeps
// the zero byte, where a plain literal would stop at it.
const std::string kF1(std::string("\0;", 2)), kF2(std::string("\0<", 2)),
    kEnd(std::string("\0O", 2));

void DrawKeyLine(Console& console, bool offerFileList, int helpTopic) {
  MoveCursor(console, 22, 1);
  SetColor(console, 4, 7);
  ClearToEndOfLine(console);
  if (helpTopic > 0) PrintText(console, "F1:Help ");
  if (offerFileList) PrintText(console, "F2:Data File list ");
  PrintText(console, "End:Leave program");
  // Restores the normal colours so that the prompt and the answer are not drawn in the key line's
  // colours.
  SetColor(console, 7, 1);
}

}  // namespace

bool EditLine(Console& console, std::string_view prompt, bool offerFileList, int helpTopic,
              std::string* answer) {
  DrawKeyLine(console, offerFileList, helpTopic);
  ClearKeyboard(console);
  MoveCursor(console, 20, 1);
  SetCursorVisible(console, true);
  ClearToEndOfLine(console);
  PrintText(console, std::string(prompt) + " ");
  // The prompt starts at column 1 and a space follows it, so the answer starts at prompt length +
  // 2.
  const int start = static_cast<int>(prompt.size()) + 2;
  // With a 20-character prompt, the answer starts at column 22 and holds at most 59 characters, so
  // it ends at column 80.
  const size_t maxLength = 79 - prompt.size();
  answer->clear();
  while (true) {
    const std::string key = ReadKey(console);
    // End is checked first, so it leaves the editor even when the answer is not empty.
    if (key == kEnd) return false;
    // The picked file replaces the typed text. If nothing matched, the result is an empty answer
    // that still counts as given.
    if (key == kF2 && offerFileList) {
      *answer = PickFile(console, "*.DAT");
      SetCursorVisible(console, false);
      return true;
    }
    if (key == kF1 && helpTopic > 0) ShowHelp(console, helpTopic);
    // Other multi-character keys, including F1 after its help and F2 when it is not offered, are
    // dropped.
    if (key.size() != 1) continue;
    const unsigned char c = static_cast<unsigned char>(key[0]);
    if (c == 13) {
      SetCursorVisible(console, false);
      return true;
    } else if (c == 27) {
      answer->clear();
      MoveCursor(console, 20, start);
      ClearToEndOfLine(console);
    } else if (c == 8) {
      if (answer->empty()) continue;
      answer->pop_back();
      MoveCursor(console, 20, start + static_cast<int>(answer->size()));
      PrintText(console, " ");
      MoveCursor(console, 20, start + static_cast<int>(answer->size()));
    } else if (c < 32 || c >= 128) {
      Beep(console);
    } else if (answer->size() < maxLength) {
      MoveCursor(console, 20, start + static_cast<int>(answer->size()));
      PrintText(console, key);
      *answer += key;
    }
  }
}

void ShowHelp(Console& console, int) {
  const std::string text = "No help found for this topic.  Hit any key to CONTINUE";
  // The text is 54 characters long, so it starts at column 13 and the window is 60 columns wide.
  const int column = (80 - static_cast<int>(text.size())) / 2;
  OpenWindow(console, 8, column, 3, static_cast<int>(text.size()) + 6, ColorAttribute(7, 4),
             kBorderDouble, kShadowRight, 0);
  WriteText(console, 9, column + 3, text, ColorAttribute(7, 4));
  ClearKeyboard(console);
  ReadKey(console);
  CloseWindow(console);
}

std::string PickFile(Console& console, std::string_view pattern) {
  // The field is sized to kNameFieldLength before the search writes the found name into it.
  std::string field(kNameFieldLength, ' ');
  if (!FindFirstFile(&field, pattern, 0)) {
    EndFileSearch();
    ClearKeyboard(console);
    MessageBox(console, "No match found");
    return "";
  }
  // Only the first match is offered. The search is ended on both paths.
  const std::string first = field;
  EndFileSearch();
  return first;
}

std::string ReadConsoleLine(Console& console, int maxLength) {
  std::string line;
  while (true) {
    const std::string key = ReadKey(console);
    if (key.size() != 1) continue;
    const unsigned char c = static_cast<unsigned char>(key[0]);
    if (c == 13) return line;
    // Unlike EditLine, Backspace on an empty line and control characters are ignored without a
    // beep.
    if (c == 8 && !line.empty()) {
      line.pop_back();
      MoveCursor(console, 0, console.screen.cursorColumn - 1);
      PrintText(console, " ");
      MoveCursor(console, 0, console.screen.cursorColumn - 1);
    } else if (c >= 32 && c < 128 && static_cast<int>(line.size()) < maxLength) {
      PrintText(console, key);
      line += key;
    }
  }
}

}  // namespace orvane

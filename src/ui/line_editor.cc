/*
 * Reads typed answers key by key. EditLine draws the key line and the prompt, then passes each
 * ReadKey result to OnKey until OnKey returns take or leave. ReadConsoleLine runs a plainer loop
 * of its own. Both keep the answer in a TypedLine that starts at the cursor position where typing
 * begins. RubOut and Append change the screen and the stored text together, placing each character
 * by its index so the answer may wrap onto the next row.
 */
#include "ui/line_editor.h"

#include "ui/console_keys.h"
#include "ui/file_picker.h"
#include "ui/help_viewer.h"
#include "ui/message_box.h"

namespace orvane {

namespace {

constexpr int kPromptRow = 20;
constexpr int kKeyLineRow = 22;
constexpr char kEnter = 13;
constexpr char kEscape = 27;
constexpr char kBackspace = 8;

// The answer being typed and where it stands on the screen.
struct TypedLine {
  std::string text;
  int startRow;
  int startColumn;
  int maxLength;
};

// Row and column of the character at an index of the line, which may run on to the next
// row past column 80.
void MoveToIndex(Console& console, const TypedLine& line, int index) {
  // offset counts 0-based columns from column 1 of the start row: with startColumn 39 and index
  // 42, offset is 80, giving row startRow + 1, column 1.
  const int offset = (line.startColumn - 1) + index;
  MoveCursor(console, line.startRow + offset / kScreenColumns, offset % kScreenColumns + 1);
}

void RubOut(Console& console, TypedLine& line) {
  if (line.text.empty()) return;
  // Prints a space over the last echoed character and moves back again, so the next Append prints
  // into that same cell.
  const int index = static_cast<int>(line.text.size()) - 1;
  MoveToIndex(console, line, index);
  PrintText(console, " ");
  MoveToIndex(console, line, index);
  line.text.pop_back();
}

// Appends a character; false when the line is full.
bool Append(Console& console, TypedLine& line, char c) {
  // A full line refuses without a sound; ReadConsoleLine turns this false into a bell, OnKey does
  // not.
  if (static_cast<int>(line.text.size()) >= line.maxLength) return false;
  MoveToIndex(console, line, static_cast<int>(line.text.size()));
  PrintText(console, std::string_view(&c, 1));
  line.text.push_back(c);
  return true;
}

bool IsTypable(char c) {
  // Casting to unsigned char keeps bytes from 128 on out of range instead of reading them as
  // negative; space through 127 count as typable.
  const auto code = static_cast<unsigned char>(c);
  return code >= 32 && code < 128;
}

void DrawKeyLine(Console& console, bool offerFileList, int helpTopic) {
  MoveCursor(console, kKeyLineRow, 1);
  // The keys are listed in colour 4 on 7, and the colour is set back to 7 on 1, the current colour
  // EditLine leaves behind.
  SetColor(console, 4, 7);
  ClearToEndOfLine(console);
  if (helpTopic > 0) PrintText(console, "F1:Help ");
  if (offerFileList) PrintText(console, "F2:Data File list ");
  PrintText(console, "End:Leave program");
  SetColor(console, 7, 1);
}

enum class Step { kGoOn, kTake, kLeave };

// F1, F2 and End; other extended keys are ignored.
Step OnExtendedKey(Console& console, int scanCode, bool offerFileList, int helpTopic,
                   TypedLine& line) {
  // F2 replaces the answer with the picked name, even an empty one, and ends the question without
  // Enter; without offerFileList F2 falls through and changes nothing.
  if (scanCode == kScanF2 && offerFileList) {
    line.text = PickFile(console, "*.DAT");
    return Step::kTake;
  }
  // F1 without a topic, and any extended key other than F1, F2 and End, leave the answer as it is.
  if (scanCode == kScanF1 && helpTopic > 0) ShowHelp(console, helpTopic);
  if (scanCode == kScanEnd) return Step::kLeave;
  return Step::kGoOn;
}

Step OnKey(Console& console, const std::string& key, bool offerFileList, int helpTopic,
           TypedLine& line) {
  // A two-character key starting with NUL is an extended key whose second byte is the scan code.
  if (key.size() == 2 && key[0] == '\0') {
    return OnExtendedKey(console, static_cast<unsigned char>(key[1]), offerFileList, helpTopic,
                         line);
  }
  // An empty key reads as NUL, which is not typable and so sounds the bell.
  const char c = key.empty() ? '\0' : key[0];
  if (c == kEnter) return Step::kTake;
  if (c == kEscape) {
    line.text.clear();
    MoveCursor(console, line.startRow, line.startColumn);
    ClearToEndOfLine(console);
  } else if (c == kBackspace) {
    RubOut(console, line);
  } else if (!IsTypable(c)) {
    Beep(console);
  } else {
    Append(console, line, c);
  }
  return Step::kGoOn;
}

}  // namespace

bool EditLine(Console& console, std::string_view prompt, bool offerFileList, int helpTopic,
              std::string* answer) {
  // The key line is drawn and keys typed ahead are dropped before the prompt appears, so only keys
  // pressed after the question count.
  DrawKeyLine(console, offerFileList, helpTopic);
  ClearKeyboard(console);
  MoveCursor(console, kPromptRow, 1);
  SetCursorVisible(console, true);
  ClearToEndOfLine(console);
  PrintText(console, prompt);
  PrintText(console, " ");
  // The answer starts where PrintText left the cursor, just past the prompt and its space; with a
  // 37-character prompt it starts at column 39, and the limit 79 - 37 = 42 runs it to column 80.
  TypedLine line{"", console.screen.cursorRow, console.screen.cursorColumn,
                 79 - static_cast<int>(prompt.size())};
  Step step = Step::kGoOn;
  while (step == Step::kGoOn) {
    step = OnKey(console, ReadKey(console), offerFileList, helpTopic, line);
  }
  SetCursorVisible(console, false);
  // On End, *answer is left untouched.
  if (step == Step::kLeave) return false;
  *answer = line.text;
  return true;
}

std::string ReadConsoleLine(Console& console, int maxLength) {
  // The visibility on entry is put back on return, whereas EditLine always hides the cursor.
  const bool cursorWasVisible = console.screen.cursorVisible;
  SetCursorVisible(console, true);
  TypedLine line{"", console.screen.cursorRow, console.screen.cursorColumn, maxLength};
  while (true) {
    const std::string key = ReadKey(console);
    if (key.size() != 1) continue;  // function and cursor keys
    const char c = key[0];
    if (c == kEnter) break;
    if (c == kBackspace) {
      RubOut(console, line);
    } else if (c == kEscape) {
      while (!line.text.empty()) RubOut(console, line);
    } else if (static_cast<unsigned char>(c) < 32 || c == 127 || !Append(console, line, c)) {
      // Control bytes, 127 and characters past maxLength sound the bell; bytes from 128 on are
      // echoed and kept, unlike in EditLine.
      Beep(console);
    }
  }
  SetCursorVisible(console, cursorWasVisible);
  return line.text;
}

}  // namespace orvane

#include "ui/help_viewer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/dos_path.h"
#include "platform/file_services.h"
#include "platform/line_reader.h"
#include "ui/message_box.h"
#include "ui/window.h"

namespace orvane {

namespace {

constexpr int kMostLines = 20;
constexpr int kWidestText = 76;
constexpr uint8_t kHelpAttribute = 7;
constexpr char kNoHelpFile[] = "No help file found.  Hit any key to CONTINUE";
constexpr char kNoTopic[] = "No help found for this topic.  Hit any key to CONTINUE";
constexpr char kContinue[] = "Hit any key to CONTINUE";

struct HelpHeader {
  int topic = 0;
  int lines = 0;
  int width = 0;
};

// A two-character number field from a 1-based column: blanks skipped, an optional sign,
// digits with an optional point; 0 when the field holds no number.
double ReadField(std::string_view line, size_t column) {
  if (line.size() < column) return 0;
  const std::string_view field = line.substr(column - 1, 2);
  size_t i = field.find_first_not_of(" \t");
  if (i == std::string_view::npos) return 0;
  double sign = 1;
  if (field[i] == '+' || field[i] == '-') sign = field[i++] == '-' ? -1 : 1;
  double value = 0;
  double scale = 0;
  for (; i < field.size(); ++i) {
    if (field[i] == '.' && scale == 0) {
      scale = 1;
    } else if (std::isdigit(static_cast<unsigned char>(field[i]))) {
      if (scale != 0) scale /= 10;
      value = scale == 0 ? value * 10 + (field[i] - '0') : value + scale * (field[i] - '0');
    } else {
      break;
    }
  }
  return sign * value;
}

bool ParseHeader(std::string_view line, HelpHeader* header) {
  if (line.size() < 5) return false;
  for (size_t i = 0; i < 5; ++i) {
    if (std::toupper(static_cast<unsigned char>(line[i])) != "TOPIC"[i]) return false;
  }
  header->topic = static_cast<int>(std::nearbyint(ReadField(line, 7)));  // ties to even
  header->lines = static_cast<int>(ReadField(line, 10));
  header->width = static_cast<int>(ReadField(line, 13));
  return true;
}

// The next line without its CR LF. A line over 4 KiB is read past and answered empty:
// centred by its full length it would lie wholly off the screen.
bool ReadLine(LineReader& file, std::string* line) {
  if (NextLine(file, line) == LineKind::kEnd) return false;
  if (line->ends_with('\r')) line->pop_back();
  return true;
}

void WaitForAnyKey(Console& console) {
  ClearKeyboard(console);
  ReadKey(console);
}

void ShowNotice(Console& console, std::string_view message) {
  const int length = static_cast<int>(message.size());
  const int column = (kScreenColumns - length) / 2;
  const bool opened = OpenWindow(console, 8, column, 3, length + 6, ColorAttribute(7, 4),
                                 kBorderDouble, kShadowRight, 0) == 0;
  MoveCursor(console, 9, column + 3);
  SetColor(console, 7, 4);
  PrintText(console, message);
  WaitForAnyKey(console);
  if (opened) CloseWindow(console);
}

// Shows the lines that follow the header. A window too wide for the screen is refused;
// the page is then drawn straight on the screen and the screen put back afterwards.
void ShowTopic(Console& console, LineReader& file, HelpHeader header) {
  header.lines = std::min(header.lines, kMostLines);
  header.width = std::min(header.width, kWidestText);
  const int top = (24 - header.lines) / 2 - 2;
  const int left = (kScreenColumns - header.width) / 2 - 2;
  const ScreenModel before = console.screen;
  const bool opened = OpenWindow(console, top, left, header.lines + 3, header.width + 4,
                                 kHelpAttribute, kBorderDouble, kShadowRight, 0) == 0;
  std::string line;
  for (int number = 1; number <= header.lines && ReadLine(file, &line); ++number) {
    const int column = (kScreenColumns - static_cast<int>(line.size())) / 2;
    WriteText(console, top + number, column, std::string_view(line).substr(0, header.width),
              kHelpAttribute);
  }
  WriteText(console, top + header.lines + 2, 28, kContinue, kHelpAttribute);
  WaitForAnyKey(console);
  if (opened) {
    CloseWindow(console);
  } else {
    console.screen.cells = before.cells;
  }
}

// A non-empty regular file (links followed) that can be opened for reading.
bool UsableHelpFile(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return false;
  const uintmax_t size = std::filesystem::file_size(path, error);
  return !error && size > 0 && std::ifstream(path, std::ios::binary).is_open();
}

void ShowHelpFromFile(Console& console, int topic) {
  std::string path, error;
  LineReader file;
  if (!FindHelpFile(console.programDirectory, &path) || !OpenLineReader(file, path, &error)) {
    ShowNotice(console, kNoHelpFile);
    return;
  }
  std::string line;
  while (ReadLine(file, &line)) {
    HelpHeader header;
    if (!ParseHeader(line, &header) || header.topic != topic) continue;
    if (header.lines <= 0 || header.width <= 0) continue;
    ShowTopic(console, file, header);
    CloseLineReader(file);
    return;
  }
  CloseLineReader(file);
  ShowNotice(console, kNoTopic);
}

}  // namespace

bool FindHelpFile(const std::string& programDirectory, std::string* path) {
  std::string here;
  if (TotalFileSize(kHelpFileName) > 0 && ResolveDosPath(kHelpFileName, &here) &&
      UsableHelpFile(here)) {
    *path = here;
    return true;
  }
  if (programDirectory.empty()) return false;
  for (const char* place : {"/", "/../share/orvane/"}) {
    const std::string candidate = programDirectory + place + kHelpFileName;
    if (UsableHelpFile(candidate)) {
      *path = candidate;
      return true;
    }
  }
  return false;
}

void ShowHelp(Console& console, int topic) {
  const ScreenModel before = console.screen;
  ShowHelpFromFile(console, topic);
  // The key line of a topic narrower than itself runs past the window's frame, beyond what
  // closing the window puts back.
  console.screen.cells = before.cells;
  console.screen.cursorRow = before.cursorRow;
  console.screen.cursorColumn = before.cursorColumn;
  console.screen.cursorVisible = before.cursorVisible;
  console.screen.currentAttribute = before.currentAttribute;
}

}  // namespace orvane

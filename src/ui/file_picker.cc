/*
 * Builds the F2 file list. PickFile splits the typed pattern into a directory and a name pattern,
 * checks both, enters the directory to search it, and in every case returns to the directory it
 * noted on entry. CollectNames gathers up to kMostListedFiles blank-padded name fields. One match
 * is returned at once; more are shown by ChooseFromList in a FileGrid of four columns whose
 * highlight follows the arrow keys. FileGrid holds a reference to the name vector, so the vector
 * must outlive the grid.
 */
#include "ui/file_picker.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "platform/file_services.h"
#include "ui/console_keys.h"
#include "ui/file_names.h"
#include "ui/message_box.h"
#include "ui/window.h"

namespace orvane {

namespace {

constexpr int kGridColumns = 4;
// Columns start at 14, 28, 42 and 56; 13 shown characters end just before the next column.
constexpr int kGridFirstColumn = 14;
constexpr int kGridColumnStep = 14;
// The grid hangs upward from this fixed last row, so more rows move its top up.
constexpr int kGridLastRow = 21;
constexpr size_t kLongestTitle = 50;
constexpr size_t kWidestShownName = 13;

struct Colors {
  uint8_t names;
  uint8_t highlight;
};

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// The name field as shown in the grid: a name too long for its column is cut, with "»"
// marking the cut.
std::string ShownName(const std::string& field) {
  if (field.size() <= kWidestShownName) return field;
  // A 22-character name shows as its first 12 characters plus the marker, 13 in all.
  return field.substr(0, kWidestShownName - 1) + '\xaf';
}

class FileGrid {
 public:
  FileGrid(Console& console, const std::vector<std::string>& names, Colors colors)
      : console_(console), names_(names), colors_(colors) {
    const int count = static_cast<int>(names.size());
    // Two names give 0 + 1 = 1 row, raised to 5 (top 17). Sixty names give 16 rows, cut to 15 (top
    // 7). The "+ 1" adds a row even when the count divides by 4.
    rows_ = std::clamp(count / kGridColumns + 1, 5, 15);
  }
  int top() const { return kGridLastRow + 1 - rows_; }
  int rows() const { return rows_; }
  void Write(int number, uint8_t attribute) {
    // Numbers are 1-based: with top 7, name 55 lands on row 7 + 54 / 4 = 20, column 14 + 14 * (54
    // % 4) = 42.
    const int row = top() + (number - 1) / kGridColumns;
    const int column = kGridFirstColumn + kGridColumnStep * ((number - 1) % kGridColumns);
    WriteText(console_, row, column, ShownName(names_[number - 1]), attribute);
  }
  void MoveTo(int number) {
    // The old selection is redrawn plain first, so exactly one name stays highlighted.
    Write(selection_, colors_.names);
    selection_ = number;
    Write(selection_, colors_.highlight);
  }
  // Applies an arrow key; others are ignored.
  void Arrow(int scanCode) {
    const int count = static_cast<int>(names_.size());
    int target = selection_;
    if (scanCode == kScanUp) target -= kGridColumns;
    if (scanCode == kScanDown) target += kGridColumns;
    if (scanCode == kScanLeft) target -= 1;
    if (scanCode == kScanRight) target += 1;
    // Targets outside 1..count are dropped, not wrapped: Down from 57 of 60 would be 61 and is
    // ignored. Right at a row's end moves to the next row's first name.
    if (target != selection_ && target >= 1 && target <= count) MoveTo(target);
  }
  int selection() const { return selection_; }

 private:
  Console& console_;
  const std::vector<std::string>& names_;
  Colors colors_;
  int rows_;
  int selection_ = 1;
};

// Shows the names and returns the chosen name field, or "" for Esc.
std::string ChooseFromList(Console& console, const std::vector<std::string>& names,
                           const std::string& title) {
  const Colors colors = IsColorDisplay(console) ? Colors{32, 14} : Colors{112, 15};
  FileGrid grid(console, names, colors);
  // The frame takes one row above and one below the grid. Only a window that actually opened is
  // closed later.
  const bool opened = OpenWindow(console, grid.top() - 1, 11, grid.rows() + 2, 60, colors.names,
                                 kBorderSingle, kShadowRight, 1) == 0;
  std::string shownTitle = Upper(title);
  // A title over 50 characters is cut to 49 plus a space, so it still ends in a blank.
  if (shownTitle.size() > kLongestTitle) shownTitle = shownTitle.substr(0, kLongestTitle - 1) + ' ';
  WriteText(console, grid.top() - 1, 40 - static_cast<int>(shownTitle.size()) / 2, shownTitle,
            colors.names);
  for (int number = 1; number <= static_cast<int>(names.size()); ++number) {
    grid.Write(number, colors.names);
  }
  grid.Write(1, colors.highlight);
  std::string result;
  while (true) {
    const std::string key = ReadKey(console);
    // Extended keys arrive as two bytes: a zero, then the scan code.
    if (key.size() == 2 && key[0] == '\0') grid.Arrow(static_cast<unsigned char>(key[1]));
    // Esc leaves the result empty.
    if (key == "\r") result = names[grid.selection() - 1];
    if (key == "\r" || key == "\x1b") break;
  }
  if (opened) CloseWindow(console);
  return result;
}

std::vector<std::string> CollectNames(const std::string& namePattern) {
  std::vector<std::string> names;
  // Each search fills a field of kNameFieldLength blanks; it is reset before every next call, so
  // each stored field starts from blanks.
  std::string field(kNameFieldLength, ' ');
  bool found = FindFirstFile(&field, namePattern, 0);
  while (found && static_cast<int>(names.size()) < kMostListedFiles) {
    names.push_back(field);
    field.assign(kNameFieldLength, ' ');
    found = FindNextFile(&field);
  }
  // Ends the search also when the listing limit stopped the loop early.
  EndFileSearch();
  return names;
}

// Lists the directory (already checked) and returns the result without the directory.
std::string PickInDirectory(Console& console, std::string* directory,
                            const std::string& namePattern) {
  // The result is not checked, because PickFile has already passed this directory through
  // IsDirectory.
  ChangeToDirectory(*directory);
  const std::vector<std::string> names = CollectNames(namePattern);
  if (names.empty()) {
    MessageBox(console, "No match found");
    return "";
  }
  // The separator is added to the caller's directory, so both the title and the prefix PickFile
  // returns end in "\".
  if (!directory->ends_with('\\')) *directory += '\\';
  if (names.size() == 1) return names.front();
  return ChooseFromList(console, names, " " + *directory + namePattern + " ");
}

// A bare drive means its root; "C:name" means the name in the root.
void RootBareDrive(std::string* pattern) {
  // "C:" becomes "C:\", and "C:*.DAT" becomes "C:\*.DAT".
  if (pattern->size() == 2 && (*pattern)[1] == ':') {
    *pattern += '\\';
  } else if (pattern->size() > 2 && (*pattern)[1] == ':' && (*pattern)[2] != '\\') {
    pattern->insert(2, "\\");
  }
}

}  // namespace

std::string PickFile(Console& console, std::string_view patternText) {
  std::string pattern(patternText.empty() ? "*.*" : patternText);
  // After this, "\" is the only separator the split below looks for.
  std::replace(pattern.begin(), pattern.end(), '/', '\\');
  // Noted before any directory change; it is both the default directory and where PickFile always
  // returns.
  const std::string noted =
      std::string(1, static_cast<char>('A' + CurrentDrive())) + ":\\" + CurrentDirectory(0);
  RootBareDrive(&pattern);

  std::string directory;
  std::string namePattern = "*.*";
  // A pattern that names a directory lists all its files. Otherwise "other\*.dat" splits into
  // "other\" and "*.dat" at the last "\", which stays with the directory.
  if (IsDirectory(&pattern)) {
    directory = pattern;
  } else {
    const size_t split = pattern.rfind('\\');
    directory = split == std::string::npos ? "" : pattern.substr(0, split + 1);
    namePattern = split == std::string::npos ? pattern : pattern.substr(split + 1);
  }
  // With no directory part, a bare "*.DAT" searches the noted directory.
  if (directory.empty()) directory = noted;
  // Drops the "\" kept by the split, except on a root such as "C:\".
  if (directory.size() > 3 && directory.ends_with('\\')) directory.pop_back();

  std::string result;
  // Checked again because a split-off directory has not been tested yet.
  if (!IsDirectory(&directory)) {
    MessageBox(console, "Illegal drive or directory");
  } else if (!IsLegalFileName(namePattern)) {
    MessageBox(console, "Not a legal filename");
  } else {
    result = PickInDirectory(console, &directory, namePattern);
  }
  ChangeToDirectory(noted);
  // An empty result stays empty rather than becoming a bare directory; only the directory is
  // upper-cased.
  return result.empty() ? result : Upper(directory) + result;
}

}  // namespace orvane

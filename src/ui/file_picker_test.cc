/*
 * Drives PickFile through a recording console inside a scratch directory. Keys are queued before
 * each call. The screens the backend recorded while waiting are checked for frame, colours and
 * highlight. After each call, the final screen and the current directory must match what they were
 * before. upperDir is the prefix the picker puts before each returned name.
 */
#include "ui/file_picker.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "support/recording_backend.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;

// A scratch directory made current, holding data files and a subdirectory "Other".
struct FilePickerFixture : ::testing::Test {
  // Any leftover directory with this process id is removed before it is created and made current.
  FilePickerFixture() {
    previous = fs::current_path();
    dir = fs::temp_directory_path() / ("picker" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "Other");
    fs::current_path(dir);
    console.backend = &keys;
    FillWithPattern(console);
    before = console.screen;
    // The expected prefix assumes drive C and mirrors the picker: "/" turned into "\", upper case,
    // and a trailing "\".
    upperDir = "C:" + dir.string() + "/";
    for (char& c : upperDir) c = c == '/' ? '\\' : static_cast<char>(std::toupper(c));
  }
  ~FilePickerFixture() override {
    fs::current_path(previous);
    fs::remove_all(dir);
  }
  void Make(const fs::path& name) { std::ofstream(dir / name) << "x"; }
  void MakeNumbered(int count) {
    for (int i = 1; i <= count; ++i) {
      char name[16];
      std::snprintf(name, sizeof name, "f%02d.dat", i);
      Make(name);
    }
  }
  void TypeArrow(int scan, int times = 1) {
    for (int i = 0; i < times; ++i) keys.TypeExtendedKey(scan);
  }

  fs::path previous;
  fs::path dir;
  std::string upperDir;  // the scratch directory as the picker returns it
  RecordingBackend keys;
  Console console;
  ScreenModel before;
};

TEST_F(FilePickerFixture, SingleMatchIsReturnedWithoutAList) {
  Make("only.dat");
  Make("other.txt");
  // The name comes back padded with blanks to 12 characters; with one match nothing is shown.
  EXPECT_EQ(PickFile(console, "*.DAT"), upperDir + "only.dat    ");
  EXPECT_TRUE(keys.shown.empty());
  EXPECT_EQ(console.screen.cells, before.cells);
}

TEST_F(FilePickerFixture, TwoMatchesInTheSmallestGrid) {
  Make("b.dat");
  Make("a.dat");
  keys.TypeBytes("\r");
  // An immediate Enter takes name 1, the highlight's starting place.
  EXPECT_EQ(PickFile(console, "*.dat"), upperDir + "a.dat       ");
  const ScreenModel& list = keys.shown.back();
  // Five rows of names, 17-21, framed on rows 16-22 and columns 11-70.
  EXPECT_EQ(list.At(16, 11).character, 0xda);
  EXPECT_EQ(list.At(16, 70).character, 0xbf);
  EXPECT_EQ(list.At(22, 11).character, 0xc0);
  EXPECT_EQ(list.At(22, 70).character, 0xd9);
  // The shadow cell lies right of and below the frame, blank in attribute 7.
  EXPECT_EQ(list.At(23, 71), (Cell{' ', 7}));
  EXPECT_EQ(RowText(list, 17, 14, 12), "a.dat       ");
  EXPECT_EQ(list.At(17, 14).attribute, 14);
  EXPECT_EQ(RowText(list, 17, 28, 12), "b.dat       ");
  // Unselected names keep the names colour, 32, on a colour display.
  EXPECT_EQ(list.At(17, 28).attribute, 32);
  // The title over the top frame, centred on column 40.
  const std::string title = " " + upperDir + "*.DAT ";
  // Checked only when the title is not cut, since the scratch path's length varies.
  if (title.size() <= 50) {
    EXPECT_EQ(RowText(list, 16, 40 - static_cast<int>(title.size()) / 2, title.size()), title);
  }
  EXPECT_EQ(console.screen.cells, before.cells);

  // Scan code 77 is Right, so Enter then takes name 2.
  keys.TypeExtendedKey(77);
  keys.TypeBytes("\r");
  EXPECT_EQ(PickFile(console, "*.dat"), upperDir + "b.dat       ");
  keys.TypeBytes("\x1b");
  EXPECT_EQ(PickFile(console, "*.dat"), "");
  EXPECT_EQ(console.screen.cells, before.cells);
}

TEST_F(FilePickerFixture, SixtyOneMatchesFillFifteenRowsAndArrowsStopAtTheEdges) {
  // 61 files exceed kMostListedFiles, so only 60 are listed and Down from 57 stops.
  MakeNumbered(61);
  TypeArrow(75);      // Left on the first name: nothing
  TypeArrow(72);      // Up on the first row: nothing
  TypeArrow(80, 14);  // Down to name 57
  TypeArrow(80);      // Down past 60: nothing
  TypeArrow(77, 3);   // Right to name 60
  TypeArrow(77);      // Right past the last: nothing
  TypeArrow(72);      // Up to 56
  TypeArrow(75);      // Left to 55
  keys.TypeBytes("\r");
  EXPECT_EQ(PickFile(console, "F*.DAT"), upperDir + "f55.dat     ");
  const ScreenModel& list = keys.shown.back();
  // Fifteen rows from top 7 put the frame's top on row 6.
  EXPECT_EQ(list.At(6, 11).character, 0xda);  // rows 6-22
  EXPECT_EQ(RowText(list, 7, 14, 3), "f01");
  // Name 60 sits on row 7 + 59 / 4 = 21, column 14 + 14 * 3 = 56.
  EXPECT_EQ(RowText(list, 21, 56, 3), "f60");
  EXPECT_EQ(list.At(20, 42).attribute, 14);  // name 55 highlighted, alone
  EXPECT_EQ(list.At(21, 56).attribute, 32);
  EXPECT_EQ(list.At(7, 14).attribute, 32);
}

TEST_F(FilePickerFixture, MonochromeDisplayAndLongNames) {
  Make("a-rather-long-name.dat");
  Make("b.dat");
  keys.showsColor = false;
  keys.TypeBytes("\r");
  // The full name is returned even though it is longer than the 12-character field.
  EXPECT_EQ(PickFile(console, "*.DAT"), upperDir + "a-rather-long-name.dat");
  const ScreenModel& list = keys.shown.back();
  // The 12 characters and the marker fill columns 14 to 26; column 27 is the gap before the next
  // column.
  EXPECT_EQ(RowText(list, 17, 14, 14), "a-rather-lon\xaf ");
  EXPECT_EQ(list.At(17, 14).attribute, 15);
  EXPECT_EQ(list.At(17, 28).attribute, 112);
}

TEST_F(FilePickerFixture, DirectoryPatternsListEveryFileAndTheDirectoryComesBack) {
  Make("Other/x.txt");
  Make("Other/y.dat");
  keys.TypeBytes("\r");
  // A relative directory comes back relative and upper-cased, because the prefix is the typed
  // directory, not the noted one.
  EXPECT_EQ(PickFile(console, "other"), "OTHER\\x.txt       ");
  EXPECT_EQ(fs::current_path(), dir);
  keys.TypeBytes("\x1b");
  // An absolute path with a trailing "\" still lists every file; Esc then gives an empty result.
  EXPECT_EQ(PickFile(console, dir.string() + "\\OTHER\\"), "");
  EXPECT_EQ(RowText(keys.shown.back(), 17, 14, 5), "x.txt");
  // Only one ".dat" file is in the folder, so it is returned without a list.
  EXPECT_EQ(PickFile(console, "other/*.dat"), "OTHER\\y.dat       ");
  EXPECT_EQ(fs::current_path(), dir);
}

TEST_F(FilePickerFixture, RefusalsShowTheirMessage) {
  Make("a.dat");
  struct Case {
    std::string pattern;
    std::string message;
  } cases[] = {
      {"nowhere\\*.dat", "Illegal drive or directory"},
      {"D:\\*.DAT", "Illegal drive or directory"},
      {"ABCDEFGHI", "Not a legal filename"},
      {"*.DATA", "Not a legal filename"},
      {"A B.DAT", "Not a legal filename"},
      {"*.TXT", "No match found"},
  };
  for (const Case& c : cases) {
    keys.shown.clear();
    // An Esc is queued for each case as the key the call may read.
    keys.TypeBytes("\x1b");
    EXPECT_EQ(PickFile(console, c.pattern), "") << c.pattern;
    ASSERT_FALSE(keys.shown.empty()) << c.pattern;
    // For the 14-character "No match found", the expected column is 40 - 31 / 2 + 2 = 27.
    EXPECT_EQ(RowText(keys.shown.back(), 16, 40 - static_cast<int>(c.message.size() + 17) / 2 + 2,
                      c.message.size()),
              c.message);
    // Every refusal still leaves the scratch directory current.
    EXPECT_EQ(fs::current_path(), dir);
  }
  EXPECT_EQ(console.screen.cells, before.cells);
}

}  // namespace
}  // namespace orvane

#include "ui/line_editor.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "support/recording_backend.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;

constexpr char kEndDatePrompt[] = "Give end date (mm/dd/yy) [01/31/96]: ";  // 37 characters

// A console on the parameter screen's colours, in a scratch directory holding one data
// file and a help page for topic 3.
struct LineEditorFixture : ::testing::Test {
  LineEditorFixture() {
    previous = fs::current_path();
    dir = fs::temp_directory_path() / ("editor" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::current_path(dir);
    std::ofstream(dir / "jan96.dat") << "x";
    std::ofstream(dir / "velt.hlp") << "TOPIC 03 01 20\r\nMerge method help\r\n";
    console.backend = &keys;
    SetColor(console, 7, 1);
    ClearScreen(console);
  }
  ~LineEditorFixture() override {
    fs::current_path(previous);
    fs::remove_all(dir);
  }
  std::string Edit(std::string_view prompt, bool offerFileList = false, int helpTopic = 0) {
    std::string answer = "unchanged";
    EXPECT_TRUE(EditLine(console, prompt, offerFileList, helpTopic, &answer));
    EXPECT_FALSE(console.screen.cursorVisible);
    return answer;
  }

  fs::path previous;
  fs::path dir;
  RecordingBackend keys;
  Console console;
};

TEST_F(LineEditorFixture, AnswerFillsTheLineToColumn80AndNoFurther) {
  keys.TypeBytes(std::string(45, '7') + "\r");
  EXPECT_EQ(Edit(kEndDatePrompt), std::string(42, '7'));
  EXPECT_EQ(keys.bellCount, 0);
  EXPECT_EQ(RowText(console.screen, 20, 1, 38), std::string(kEndDatePrompt) + " ");
  EXPECT_EQ(RowText(console.screen, 20, 39, 42), std::string(42, '7'));
  EXPECT_EQ(console.screen.At(20, 80).attribute, 0x17);
  EXPECT_EQ(console.screen.currentAttribute, 0x17);
}

TEST_F(LineEditorFixture, BackspaceEscAndTheBell) {
  keys.TypeBytes("ab\t\x01\x03\xe9\x7f");
  keys.TypeBytes("c\b\b\b\b");  // rubs out c, b, a; the last on an empty answer does nothing
  keys.TypeBytes("xyz\x1bq\r");
  EXPECT_EQ(Edit("Prompt:"), "q");
  EXPECT_EQ(keys.bellCount, 4);  // Tab, Ctrl+A, Ctrl+C, 233; 127 arrives here as it is typed
  EXPECT_EQ(RowText(console.screen, 20, 1, 12), "Prompt: q   ");
  EXPECT_EQ(console.screen.cursorColumn, 10);
}

TEST_F(LineEditorFixture, KeysTypedAheadAreDropped) {
  keys.TypeAheadBytes("old");
  keys.TypeBytes("new\r");
  EXPECT_EQ(Edit("Q:"), "new");
}

TEST_F(LineEditorFixture, KeyLineListsTheOfferedKeysAndTakesTheFirstCellsColour) {
  // The dialogue prints a blue space at row 22, column 1: the rest of the row is blue.
  WriteText(console, 22, 1, " ", 0x17);
  WriteText(console, 22, 50, "old status", 0x17);
  keys.TypeBytes("\r");
  Edit("Specify source file:", true, 1);
  EXPECT_EQ(RowText(console.screen, 22, 1, 45), "F1:Help F2:Data File list End:Leave program  ");
  EXPECT_EQ(console.screen.At(22, 1).attribute, 0x74);
  EXPECT_EQ(console.screen.At(22, 43).attribute, 0x74);
  EXPECT_EQ(console.screen.At(22, 44).attribute, 0x17);
  EXPECT_EQ(console.screen.At(22, 80).attribute, 0x17);

  // The red-on-white "F" is still there for the next question: the whole row turns red on
  // white, and without help or list only the End key is listed.
  keys.TypeBytes("\r");
  Edit("Give output file for results [PC.CSV]:");
  EXPECT_EQ(RowText(console.screen, 22, 1, 20), "End:Leave program   ");
  EXPECT_EQ(console.screen.At(22, 80).attribute, 0x74);
}

TEST_F(LineEditorFixture, HelpKeyOnlyWithATopic) {
  // Without a topic F1 does nothing, so x is typed; with one, the help page takes x.
  keys.TypeExtendedKey(59);
  keys.TypeBytes("x\r");
  EXPECT_EQ(Edit("Q:"), "x");
  keys.shown.clear();
  keys.TypeBytes("a");
  keys.TypeExtendedKey(59);
  keys.TypeBytes("xb\r");
  EXPECT_EQ(Edit("Data merge method I (inclusive) or E (exclusive) [E]:", false, 3), "ab");
  bool helpShown = false;
  for (const ScreenModel& picture : keys.shown) {
    helpShown = helpShown || RowText(picture, 10, 31, 17) == "Merge method help";
  }
  EXPECT_TRUE(helpShown);
  EXPECT_EQ(RowText(console.screen, 10, 31, 17), std::string(17, ' '));
}

TEST_F(LineEditorFixture, FileListKeyOnlyWhenOffered) {
  keys.TypeBytes("ab");
  keys.TypeExtendedKey(60);
  keys.TypeBytes("\r");
  EXPECT_EQ(Edit("Q:"), "ab");

  // Offered: the picked name is the answer at once, without Enter and without echo.
  keys.TypeBytes("ab");
  keys.TypeExtendedKey(60);
  keys.TypeBytes("zz");
  const std::string answer = Edit("Specify source file:", true, 1);
  EXPECT_TRUE(answer.ends_with("\\jan96.dat   ")) << answer;
  EXPECT_EQ(RowText(console.screen, 20, 22, 3), "ab ");
  EXPECT_EQ(ReadKeyNoWait(console), "z");
}

TEST_F(LineEditorFixture, EndLeavesWithoutAnAnswer) {
  keys.TypeBytes("abc");
  keys.TypeExtendedKey(72);  // an arrow is ignored
  keys.TypeExtendedKey(79);
  std::string answer = "unchanged";
  EXPECT_FALSE(EditLine(console, "Q:", false, 0, &answer));
  EXPECT_EQ(answer, "unchanged");
  EXPECT_FALSE(console.screen.cursorVisible);
}

TEST(ReadConsoleLineTest, PlainEditingWithoutFunctionKeys) {
  RecordingBackend keys;
  Console console;
  console.backend = &keys;
  SetColor(console, 7, 1);
  MoveCursor(console, 20, 53);
  keys.TypeBytes("jo\bhn");
  keys.TypeExtendedKey(79);
  keys.TypeExtendedKey(59);
  keys.TypeBytes("\x1bsmithers\t\r");
  EXPECT_EQ(ReadConsoleLine(console, 6), "smithe");
  EXPECT_EQ(keys.bellCount, 3);  // r and s past the limit, and Tab
  EXPECT_EQ(RowText(console.screen, 20, 53, 8), "smithe  ");
  EXPECT_EQ(console.screen.At(20, 53).attribute, 0x17);
}

}  // namespace
}  // namespace orvane

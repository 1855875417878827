/*
 * Tests the startup checks against AppFixture, which supplies the temporary directory `dir`,
 * scripted keystrokes in `keys` and screen readers (Row, AttributeAt, WasShown). Each test drives
 * a check directly and then inspects the returned value, the handed-back lines or the cells and
 * attributes left on the model screen.
 */
#include "stavrik/startup_checks.h"

#include <filesystem>

#include "support/app_test_fixture.h"

namespace orvane {
namespace {

using StartupChecks = AppFixture;

// Only a non-empty file named stavrik, or stavrik.exe in any case, passes. An empty STAVRIK.EXE,
// another extension, a longer name or an unrelated file fails.
TEST_F(StartupChecks, InstallationDirectoryNeedsTheProgramFileHere) {
  struct Case {
    const char* name;
    const char* content;
    bool passes;
  } cases[] = {
      {"STAVRIK.EXE", "MZ", true},
      {"stavrik.exe", "MZ", true},
      {"stavrik",
       "\x7f"
       "ELF",
       true},
      {"Stavrik", "x", true},
      {"STAVRIK.EXE", "", false},
      {"stavrik.sh", "x", false},
      {"stavrikx", "x", false},
      {"velt.hlp", "x", false},
  };
  // The directory is emptied before every case so that a file from an earlier case cannot make a
  // later one pass.
  for (const Case& c : cases) {
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
      std::filesystem::remove_all(entry.path());
    }
    WriteFile(c.name, c.content);
    EXPECT_EQ(CheckInstallationDirectory(""), c.passes) << c.name;
    // With a program directory given, each case passes whatever file is present.
    EXPECT_TRUE(CheckInstallationDirectory("/usr/bin")) << c.name << ", program directory known";
  }
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    std::filesystem::remove_all(entry.path());
  }
  // A directory with the bare program name must not count as the program file.
  std::filesystem::create_directories(dir / "stavrik");
  EXPECT_FALSE(CheckInstallationDirectory("")) << "a directory is no program file";
}

TEST_F(StartupChecks, ProcessorQuestions) {
  const std::string old = "We recommend at least a 486 PC - still run the program";
  const std::string slow = "Your 386-powered PC will run this program quite slowly - OK";
  struct Case {
    int processorClass;
    std::string question;  // empty: no question
  } cases[] = {{86, old}, {-90, old}, {-88, old}, {20, old}, {30, old}, {386, slow},
               {88, ""},  {186, ""},  {188, ""},  {286, ""}, {486, ""}, {586, ""}};
  for (const Case& c : cases) {
    keys.shown.clear();
    // When a question is asked, x is ignored and y answers it. When none is asked, both keys stay
    // queued and are read off below so the next case starts empty.
    keys.TypeBytes("xy");  // the box ignores x; y accepts the processor
    const int keysBefore = keys.keysRead;
    EXPECT_TRUE(CheckCpuClass(console, c.processorClass)) << c.processorClass;
    if (c.question.empty()) {
      EXPECT_EQ(keys.keysRead, keysBefore) << c.processorClass << " asks nothing";
      ReadKey(console);
      ReadKey(console);
    } else {
      // The test expects the question with "? (Y/N)" on row 21, centred on its length plus 13. The
      // 54-character old-processor question gives (80 - 67) / 2 + 4 = 10.
      EXPECT_TRUE(WasShown(21, (80 - (static_cast<int>(c.question.size()) + 13)) / 2 + 4,
                           c.question + "? (Y/N)"))
          << c.processorClass;
    }
  }
}

TEST_F(StartupChecks, NoToTheProcessorQuestionClearsTheScreenAndEnds) {
  DrawTitleScreen(console);
  keys.TypeBytes("n");
  EXPECT_FALSE(CheckCpuClass(console, 386));
  // Row 2 held the title before the question, so a blank row shows the screen was cleared on No.
  EXPECT_EQ(Row(2), std::string(80, ' '));
}

// The expected texts show a requirement of 315 kilobytes. An empty line list marks the one case
// where the block is reserved, the handle is set and the block holds 315 * 1024 bytes.
TEST_F(StartupChecks, ExtendedMemoryRefusals) {
  struct Case {
    bool present;
    int32_t freeKilobytes;
    std::vector<std::string> lines;  // empty: reserved
  } cases[] = {
      {false, 16384, {"This program requires XMS memory to operate.  None has been found."}},
      {true,
       314,
       {"This program requires at least 315 ;kbytes of XMS memory to operate.",
        "Insufficient has been found."}},
      {true,
       0,
       {"This program requires at least 315 ;kbytes of XMS memory to operate.",
        "Insufficient has been found."}},
      {true, 315, {}},
  };
  for (const Case& c : cases) {
    ExtendedStore store;
    store.present = c.present;
    store.freeKilobytes = c.freeKilobytes;
    // The screen is made white on blue first, so the 0x07 check proves the refusal set its own
    // colour.
    SetColor(console, 7, 1);
    ClearScreen(console);
    std::vector<std::string> lines;
    EXPECT_EQ(CheckExtendedMemory(console, store, &lines), c.lines.empty()) << c.freeKilobytes;
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(store.handle != 0, c.lines.empty());
    for (size_t i = 0; i < c.lines.size(); ++i) {
      // Refusal lines are printed from row 1, column 1, one row each.
      EXPECT_EQ(Row(static_cast<int>(i) + 1, 1, static_cast<int>(c.lines[i].size())), c.lines[i]);
      EXPECT_EQ(AttributeAt(static_cast<int>(i) + 1, 1), 0x07) << "white on black";
    }
    if (c.lines.empty()) {
      EXPECT_EQ(store.block.size(), 315u * 1024);
    }
  }
}

TEST_F(StartupChecks, TitleScreen) {
  DrawTitleScreen(console);
  // The frame is yellow on blue (14, 1); the panel divider and the colour left current are white
  // on blue (7, 1).
  const uint8_t frame = ColorAttribute(14, 1), panel = ColorAttribute(7, 1);
  EXPECT_EQ(Row(1), "\xD6" + std::string(78, '\xC4') + "\xB7");
  EXPECT_EQ(Row(2, 37, 6), "Orvane");
  // The title text alone is bright white on blue.
  EXPECT_EQ(AttributeAt(2, 37), ColorAttribute(15, 1));
  EXPECT_EQ(Row(2, 1, 1) + Row(2, 80, 1), "\xBA\xBA");
  EXPECT_EQ(Row(3, 1, 16), "\xD3" + std::string(14, '\xC4') + "\xC2");
  EXPECT_EQ(Row(3, 80, 1), "\xBD");
  EXPECT_EQ(Row(18, 75, 6), "v1.20 ");
  EXPECT_EQ(AttributeAt(18, 75), frame);
  EXPECT_EQ(Row(19), std::string(15, '\xC4') + "\xC1" + std::string(64, '\xC4'));
  EXPECT_EQ(AttributeAt(19, 1), frame);
  // The bottom junction at column 16 keeps the panel attribute, while the rest of the rule keeps
  // the frame attribute.
  EXPECT_EQ(AttributeAt(19, 16), panel);
  for (int row = 4; row <= 18; ++row) {
    EXPECT_EQ(Row(row, 16, 1), "\xB3") << row;
    EXPECT_EQ(AttributeAt(row, 16), panel);
  }
  EXPECT_EQ(AttributeAt(1, 1), frame);
  EXPECT_EQ(AttributeAt(10, 40), panel);
  EXPECT_EQ(console.screen.currentAttribute, panel);
}

}  // namespace
}  // namespace orvane

/*
 * Drives RunDialogueCycle through the fixture's scripted keyboard and recorded screen pictures.
 * Each test types its whole key script before the cycle runs. The answers are taken in prompt
 * order: source names until an empty line, merge method (only with two sources), layout, format,
 * output file, start date, end date, working days, prime start and prime end, plus the completion
 * user when NetWare is attached. The checks cover the parameters, the panel text and attributes by
 * row and column, the refusal messages, and the End key at several prompts.
 */
#include "stavrik/dialogue.h"

#include <filesystem>

#include "stavrik/startup_checks.h"
#include "support/app_test_fixture.h"

namespace orvane {
namespace {

// The two-byte key sequence the tests type to press End at a prompt.
const std::string kEnd("\0O", 2);

struct DialogueTest : AppFixture {
  DialogueTest() { DrawTitleScreen(console); }

  // Message boxes are gone once Esc closes them, so every recorded picture's row 16 is searched
  // for the message followed by its Esc hint.
  bool ShownOnMessageRow(const std::string& message) const {
    for (const ScreenModel& picture : keys.shown) {
      if (RowText(picture, 16).find(message + "  press <ESC>") != std::string::npos) return true;
    }
    return false;
  }

  // The lambda reads this field at each call, so a test could move today between prompts;
  // 03/31/1996 is the default end date below.
  CalendarDate today{3, 31, 1996};
  AnalysisRun run;
  Dialogue dialogue{console,        run, CommandWords{}, false, [this] { return today; },
                    kFirstPanelRow, ""};
};

TEST_F(DialogueTest, WholeCycleFillsTheParametersAndThePanel) {
  Generate("A.DAT", "03/04/96");
  Generate("B.DAT", "03/11/96");
  // Two sources, then an empty name ends the list. Inclusive merge, by user, plain text, default
  // USER.TXT, default start 03/04/96, end 03/29/96, default 20 working days, default 08:00 and
  // 17:00.
  keys.TypeBytes(
      "a.dat\rb.dat\r\r"
      "i\r"
      "u\r"
      "p\r"
      "\r"
      "\r"
      "03/29/96\r"
      "\r"
      "\r"
      "17:00\r");
  ASSERT_TRUE(RunDialogueCycle(dialogue));

  const AnalysisParameters& p = run.parameters;
  EXPECT_EQ(p.sourceFiles[0].name, "A.DAT");
  EXPECT_EQ(p.sourceFiles[1].name, "B.DAT");
  EXPECT_EQ(p.sourceFiles[2].name, "");
  EXPECT_EQ(p.mergeMethod, MergeMethod::kInclusive);
  EXPECT_TRUE(p.layout.byUser);
  EXPECT_EQ(p.layout.format, ReportFormat::kText);
  EXPECT_EQ(p.outputFile, "USER.TXT");
  // The output file was only checked by FindReportFile, not created.
  EXPECT_FALSE(std::filesystem::exists("USER.TXT"));  // tested, not created before the report
  EXPECT_EQ(p.startDate, "03/04/96");
  // The start date 03/04/96 written day first.
  EXPECT_EQ(run.latestEventDate, "04/03/96");
  EXPECT_EQ(p.endDate, "03/29/96");
  EXPECT_EQ(p.runDate, "03/31/96");
  EXPECT_EQ(p.totalDays, 26);
  EXPECT_EQ(p.workingDays, 20);
  EXPECT_EQ(p.primeStart, "08:00");
  EXPECT_EQ(p.primeEnd, "17:00");
  EXPECT_FALSE(p.pcAliasFile);

  const std::string cross = "\xC5";
  // Panel rows in order: alias files on 4, sources on 5 and 6 with their first dates at column 66,
  // then merge, formats, output file, period, prime time.
  EXPECT_EQ(Row(4, 1, 53), "    Alias files" + cross + "No PC Alias file, No User Alias file.");
  EXPECT_EQ(Row(5, 1, 21), "(1) Source file" + cross + "A.DAT");
  EXPECT_EQ(Row(5, 66, 9), "03/04/96 ");
  EXPECT_EQ(Row(6, 1, 21), "(2) Source file" + cross + "B.DAT");
  EXPECT_EQ(Row(6, 66, 9), "03/11/96 ");
  EXPECT_EQ(Row(7, 1, 34), "  Data merge by" + cross + "Including all data");
  EXPECT_EQ(Row(8, 1, 37), " Output formats" + cross + "By user, plain text. ");
  EXPECT_EQ(Row(9, 1, 24), "    Output file" + cross + "USER.TXT");
  EXPECT_EQ(Row(10, 1, 54), "         Period" + cross + "03/04/96 to 03/29/96 = 26 total day(s)");
  // Column 57 of the period row carries the working days written by AskWorkingDays.
  EXPECT_EQ(Row(10, 57, 18), " 20 working day(s)");
  EXPECT_EQ(Row(11, 1, 49), "     Prime time" + cross + "08:00 to 17:00 (Monday to Friday)");
  EXPECT_EQ(Row(12, 16, 1), "\xB3");
  for (int row = 4; row <= 11; ++row) {
    EXPECT_EQ(AttributeAt(row, 1), kPanelAttribute) << row;
    EXPECT_EQ(AttributeAt(row, 16), kPanelAttribute) << row;
  }
  // Eight panel lines from row 4 leave panelRow at 12.
  EXPECT_EQ(dialogue.panelRow, 12);
}

// Trips every kind of refusal once before a valid answer. The source files are refused as empty,
// missing, duplicate and dated after today (LATE.DAT on 01/06/97), then the bad merge letter,
// layout and format letters, and a directory as output file. Then come an invalid date, a start
// after today, an end before the start, too many working days and a time without two hour digits.
// Each refusal is checked to appear on the message row, and each question must be asked again.
TEST_F(DialogueTest, EveryRefusalIsShownAndAskedAgain) {
  Generate("A.DAT", "03/04/96");
  Generate("B.DAT", "03/04/96");
  Generate("LATE.DAT", "01/06/97");
  std::filesystem::create_directories("sub");
  // Each refused answer is followed by the Esc that closes its message box.
  keys.TypeBytes(
      "\r\x1b"
      "missing.dat\r\x1b"
      "a.dat\r"
      "A.DAT\r\x1b"
      "late.dat\r\x1b"
      "b.dat\r"
      "\r"
      "x\r\x1b"
      "e\r"  // merge
      "z\r\x1b"
      "\r"
      "q\r\x1b"
      "\r"  // formats
      "sub\r\x1b"
      "report.text\r"  // output file
      "02/30/96\r\x1b"
      "04/01/96\r\x1b"
      "03/05/96\r"  // start
      "03/01/96\r\x1b"
      "\r"  // end
      "40\r\x1b"
      "abc\r"  // working days
      "8:00\r\x1b"
      "\r"
      "\r");  // prime time
  ASSERT_TRUE(RunDialogueCycle(dialogue));

  for (const char* message :
       {"File cannot be opened (or has zero length)", "Duplicate file name specified",
        "Corrupt or out-of-range data found in file", "Please enter I (inclusive) or E (exclusive)",
        "Please enter U or P or return for default", "Please enter P or C or return for default",
        "File cannot be opened", "Invalid date - please use format mm/dd/yy",
        "Start later than today", "End date earlier than start date",
        "Working days cannot exceed total period", "Time must be in 24hr clock format, eg 08:05"}) {
    EXPECT_TRUE(ShownOnMessageRow(message)) << message;
  }
  // Only date refusals beep: 02/30/96, 04/01/96 and 03/01/96.
  EXPECT_EQ(keys.bellCount, 3) << "the bell follows each refused date";

  const AnalysisParameters& p = run.parameters;
  EXPECT_EQ(p.sourceFiles[1].name, "B.DAT");
  EXPECT_EQ(p.mergeMethod, MergeMethod::kExclusive);
  EXPECT_EQ(Row(7, 16, 28),
            "\xC5"
            "Excluding intersecting data");
  EXPECT_EQ(p.outputFile, "report.tex");
  EXPECT_EQ(p.startDate, "03/05/96");
  // The empty answer takes the default end date, today's 03/31/96.
  EXPECT_EQ(p.endDate, "03/31/96");
  EXPECT_EQ(p.workingDays, 0) << "abc reads as 0 and is accepted";
  EXPECT_EQ(p.primeStart, "08:00");
}

// With one source there is no merge question, so two returns after the list take the default
// layout and format before the long output name. Five returns then take the start, end, working
// days and both prime times.
TEST_F(DialogueTest, OutputFileCheckEmptiesNothingAndNamesAreShortened) {
  Generate("A.DAT");
  WriteFile("averyver.txt", "older report");
  keys.TypeBytes(
      "a.dat\r\r\r\r"
      "averyverylongname.txt\r"
      "\r\r\r\r\r");
  ASSERT_TRUE(RunDialogueCycle(dialogue));
  // The long name is shortened to eight characters before the extension, which here names an
  // existing file.
  EXPECT_EQ(run.parameters.outputFile, "averyver.txt");
  std::ifstream report(dir / "averyver.txt");
  // The existing file's content is unchanged after the writability check.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(report), {}), "older report");
}

// The name rules cut the last component only; the run's own files are refused as a name
// that cannot be opened, and the refused names leave nothing behind.
TEST_F(DialogueTest, OutputNamesKeepTheirDirectoriesAndNeverNameTheRunsOwnFiles) {
  // Four names are refused one after the other before the accepted name in a subdirectory.
  Generate("A.DAT");
  std::filesystem::create_directory(dir / "Reports");
  keys.TypeBytes(
      "a.dat\r\r\r\r"
      "A.DAT\r\x1b"
      "BOOT.LOG\r\x1b"
      "trace.log\r\x1b"
      "pcalias.vlt\r\x1b"
      "reports\\march-report.csv\r"
      "\r\r\r\r\r");
  ASSERT_TRUE(RunDialogueCycle(dialogue));
  EXPECT_EQ(run.parameters.outputFile, "reports\\march-re.csv");
  // outputFile keeps the typed case and backslash, while outputPath resolves to the existing
  // Reports directory with '/'.
  EXPECT_EQ(run.parameters.outputPath, "Reports/march-re.csv");
  // Row 7 because with one source the panel is alias 4, source 5, formats 6, output file 7.
  EXPECT_EQ(Row(7, 1, 36), "    Output file\xC5reports\\march-re.csv");
  for (const char* name : {"BOOT.LOG", "trace.log", "pcalias.vlt", "Reports/march-re.csv"}) {
    EXPECT_FALSE(std::filesystem::exists(dir / name)) << name;
  }
}

TEST_F(DialogueTest, EndAtAnyPromptLeavesTheCycle) {
  Generate("A.DAT");
  // End is typed at the first source prompt, the second source prompt, the output file prompt and,
  // after eight returns, the prime end prompt.
  for (const std::string& before :
       {std::string(), std::string("a.dat\r"), std::string("a.dat\r\r\r\r"),
        std::string("a.dat\r\r\r\r\r\r\r\r\r")}) {
    DrawTitleScreen(console);
    keys.TypeBytes(before + kEnd);
    const int shownBefore = static_cast<int>(keys.shown.size());
    EXPECT_FALSE(RunDialogueCycle(dialogue)) << before;
    EXPECT_GT(static_cast<int>(keys.shown.size()), shownBefore);
    // The key line still offers End after leaving, whichever prompt was left.
    EXPECT_NE(Row(22).find("End:Leave program"), std::string::npos);
  }
}

TEST_F(DialogueTest, TraceOptionIsReadAgainEachCycleAndMergeMethodSurvives) {
  Generate("A.DAT", "03/04/96");
  Generate("B.DAT", "03/04/96");
  dialogue.commandWords = SplitCommandLine("/p:0000c0a1b2c3");
  // Two sources, inclusive merge, and nine returns for the rest.
  keys.TypeBytes("a.dat\rb.dat\r\ri\r\r\r\r\r\r\r\r\r");
  ASSERT_TRUE(RunDialogueCycle(dialogue));
  EXPECT_EQ(Row(16, 1, 41),
            "Tracing address\xC5"
            "0000C0A1B2C3 to TRACE.log");

  DrawTitleScreen(console);
  // The redrawn title screen blanks row 16; the second cycle must write the trace line again.
  EXPECT_EQ(Row(16, 1, 15), std::string(15, ' '));
  keys.TypeBytes("a.dat\r\r\r\r\r\r\r\r\r\r");
  ASSERT_TRUE(RunDialogueCycle(dialogue));
  EXPECT_EQ(Row(16, 1, 41),
            "Tracing address\xC5"
            "0000C0A1B2C3 to TRACE.log");
  // The twelve hex digits of the /p word are kept as six bytes.
  EXPECT_EQ(run.parameters.traceKey, std::string("\x00\x00\xC0\xA1\xB2\xC3", 6));
  // The second cycle has one source, so the merge question is skipped and the earlier choice
  // stays.
  EXPECT_EQ(run.parameters.mergeMethod, MergeMethod::kInclusive) << "kept from the cycle before";
  EXPECT_EQ(run.parameters.sourceFiles[1].name, "");
  EXPECT_EQ(Row(6, 1, 15), " Output formats") << "no merge line with one source";
}

TEST_F(DialogueTest, CompletionUserOnlyWhenAttachedToNetWare) {
  Generate("A.DAT");
  dialogue.netWareAttached = true;
  keys.TypeBytes(
      "a.dat\r\r\r\r\r\r\r\r\r\r"
      " fred x  \r");
  ASSERT_TRUE(RunDialogueCycle(dialogue));
  // Upper-cased with the trailing spaces dropped and the leading space kept.
  EXPECT_EQ(run.parameters.completionUser, " FRED X");
  EXPECT_TRUE(WasShown(20, 1, "Give (optional) user to send completion message to: "));
  // Row 10: alias 4, source 5, formats 6, output 7, period 8, prime time 9, completion 10.
  EXPECT_EQ(Row(10, 1, 23), "Completion tell\xC5 FRED X");
  // Row 21 under the prompt is cleared after the plain console read.
  EXPECT_EQ(Row(21), std::string(80, ' '));

  DrawTitleScreen(console);
  dialogue.netWareAttached = false;
  keys.TypeBytes("a.dat\r\r\r\r\r\r\r\r\r\r");
  ASSERT_TRUE(RunDialogueCycle(dialogue));
  // Not asked when not attached, so the earlier name is kept.
  EXPECT_EQ(run.parameters.completionUser, " FRED X") << "kept when not asked";
  EXPECT_EQ(Row(10, 1, 15), std::string(15, ' '));
}

}  // namespace
}  // namespace orvane

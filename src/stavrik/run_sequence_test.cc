/*
 * Drives RunSequence end to end with scripted keystrokes on the AppFixture console, then checks
 * the screens shown, the files left behind and the run's state. Each test generates data files,
 * types the answers for the dialogue cycles, the boxes and the exit box, and runs the sequence
 * once; the side-log test runs it twice. Today is fixed to 03/31/1996, both through the
 * environment and through the RunContext's today function.
 */
#include "stavrik/run_sequence.h"

#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>

#include "orvane/report_command.h"
#include "support/app_test_fixture.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;

// An unopened stream yields an empty string, so a missing file reads the same as an empty one.
std::string Contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Removes a file when the confirmation box is shown: the source vanishes before the pass.
struct VanishingSourceBackend : ScriptedKeys {
  void Show(const ScreenModel& screen) override {
    ScriptedKeys::Show(screen);
    // The confirmation question appears on row 21, so the file disappears after its check but
    // before the pass opens it.
    if (RowText(screen, 21).find("All parameters entered correctly") != std::string::npos) {
      fs::remove(victim);
    }
  }
  std::string victim;
};

struct RunSequenceTest : AppFixture {
  RunSequenceTest() { ::setenv("STAVRIK_TODAY", "03/31/1996", 1); }
  ~RunSequenceTest() override { ::unsetenv("STAVRIK_TODAY"); }

  int Run() { return RunSequence(run); }
  bool ScreenIsClearWhiteOnBlack() const {
    for (const Cell& cell : console.screen.cells) {
      if (cell != Cell{' ', 0x07}) return false;
    }
    return true;
  }

  // The Settings are default-constructed; tests change run.settings or run.commandWords before
  // calling Run.
  RunContext run{console,
                 Settings{},
                 CommandWords{},
                 [] {
                   return CalendarDate{3, 31, 1996};
                 },
                 [] { return std::string("10:00:00"); },
                 {},
                 {}};
};

TEST_F(RunSequenceTest, ReportMatchesTheBatchCommandOnTheSameAnswers) {
  Generate("A.DAT", "03/04/96");
  Generate("B.DAT", "03/18/96");
  keys.TypeBytes(
      "a.dat\rb.dat\r\r"
      "i\r"
      "u\r"
      "p\r"
      "\r"
      "03/01/96\r"
      "\r"
      "\r"
      "\r"
      "\r"
      "y"
      "y"
      "x");
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(WasShownOnRow(21, "Do you want periods adjusted to match data analysed? (Y/N)"));
  EXPECT_TRUE(WasShown(21, 1, "Periods adjusted to match data.  Total: 28 Prime: 20 "));
  EXPECT_TRUE(WasShown(22, 1, "Output is saved in USER.TXT"));
  EXPECT_TRUE(WasShown(17, 33, "Hit any key to EXIT"));
  EXPECT_TRUE(ScreenIsClearWhiteOnBlack());
  EXPECT_EQ(run.analysis.store.handle, 0) << "the store is released";

  const std::string report = Contents("USER.TXT"), bootLog = Contents("boot.log");
  ASSERT_FALSE(report.empty());
  // The interactive report is moved aside, so the USER.TXT compared below must be written by the
  // batch command. That run, given the same answers, must produce an identical report and
  // boot.log.
  fs::rename("USER.TXT", "stavrik.txt");
  EXPECT_EQ(RunReportCommand({"--by", "user", "--format", "text", "--merge", "inclusive", "--start",
                              "03/01/96", "--adjust", "a.dat", "b.dat"}),
            0);
  EXPECT_EQ(Contents("USER.TXT"), report);
  EXPECT_EQ(Contents("boot.log"), bootLog);
}

TEST_F(RunSequenceTest, NoAtTheConfirmationStartsAnotherCycle) {
  Generate("A.DAT", "03/04/96");
  Generate("B.DAT", "03/04/96");
  keys.TypeBytes(
      "a.dat\rb.dat\r\r"
      "i\r"
      "\r\r\r\r\r\r\r\r"
      "n"
      "b.dat\r\r"
      "\r\r"
      "mine.csv\r"
      "\r\r\r\r\r"
      "y"
      "n"
      "x");
  EXPECT_EQ(Run(), 0);
  const AnalysisParameters& p = run.analysis.parameters;
  EXPECT_EQ(p.sourceFiles[0].name, "B.DAT");
  EXPECT_EQ(p.sourceFiles[1].name, "");
  EXPECT_EQ(p.mergeMethod, MergeMethod::kInclusive);
  // Only the confirmed cycle writes a report: mine.csv names B.DAT, and PC.CSV from the rejected
  // cycle does not exist.
  EXPECT_FALSE(fs::exists("PC.CSV")) << "the rejected cycle's output file is not left behind";
  EXPECT_NE(Contents("mine.csv").find("B.DAT"), std::string::npos);
}

TEST_F(RunSequenceTest, EndAtAPromptGoesThroughTheExitBox) {
  keys.TypeBytes(std::string("\0O", 2) + "x");
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(WasShown(17, 33, "Hit any key to EXIT"));
  // The area of the exit box must also end in the cleared colours.
  EXPECT_EQ(console.screen.At(16, 30).attribute, 0x07);
  EXPECT_TRUE(ScreenIsClearWhiteOnBlack());
  EXPECT_EQ(run.analysis.store.handle, 0);
  EXPECT_FALSE(fs::exists("boot.log")) << "nothing analysed";
}

TEST_F(RunSequenceTest, RefusedStartUpEndsBeforeTheTitle) {
  run.settings.storePresent = false;
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(run.farewell,
            std::vector<std::string>{
                "This program requires XMS memory to operate.  None has been found."});
  // No key is read at all: the refused check ends the run before the title screen and before the
  // exit box.
  EXPECT_EQ(keys.keysRead, 0);
}

TEST_F(RunSequenceTest, SideLogThatCannotBeOpenedEndsTheRun) {
  Generate("A.DAT");
  for (const char* log : {"boot.log", "trace.log"}) {
    // A directory under the log's name makes opening that file fail. It is removed after each
    // round, so the next round hits only the other log.
    fs::create_directories(log);
    run.commandWords = SplitCommandLine("/P:0000C0A1B2C3");
    keys.TypeBytes(
        "a.dat\r\r\r\r\r\r\r\r\r\r"
        "y"
        "\x1b"
        "x");
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(
        WasShownOnRow(16, std::string("Couldn't open ") + log + " file for writing  press <ESC>"));
    EXPECT_TRUE(WasShown(17, 33, "Hit any key to EXIT"));
    // Contents gives "" for a missing PC.CSV, so this check passes whether the file is absent or
    // empty.
    EXPECT_EQ(Contents("PC.CSV"), "") << "no report";
    fs::remove_all(log);
  }
}

TEST_F(RunSequenceTest, StopWithSStillReports) {
  Generate("A.DAT", "03/04/96", 28, 25);
  keys.TypeBytes(
      "a.dat\r\r\r\r\r\r\r\r\r\r"
      "y"
      "n"
      "x");
  keys.TypeDuringPass("S");
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(run.analysis.stopped);
  // The S typed during the pass is read at the first refresh, after 20 records, which matches
  // ProgressInterval.
  EXPECT_EQ(run.analysis.recordsAnalysed, 20) << "stopped at the first refresh";
  EXPECT_NE(Contents("PC.CSV").find("A.DAT"), std::string::npos);
}

TEST_F(RunSequenceTest, ProblemsAfterThePassAreShownInMessageBoxes) {
  VanishingSourceBackend vanishing;
  vanishing.victim = "B.DAT";
  console.backend = &vanishing;
  Generate("A.DAT");
  Generate("B.DAT");
  WriteFile("PCALIAS.VLT", "");
  vanishing.TypeBytes(
      "a.dat\rb.dat\r\r\r\r\r\r\r\r\r\r\r\r"
      "y"
      "\x1b"
      "n"
      "x");
  EXPECT_EQ(Run(), 0);
  bool shown = false;
  // The box is gone by the end of the run, so every picture shown during the run is searched for
  // it.
  for (const ScreenModel& picture : vanishing.shown) {
    const std::string row = RowText(picture, 16);
    shown = shown || (row.find("source file B.DAT") != std::string::npos &&
                      row.find("  press <ESC>") != std::string::npos);
  }
  EXPECT_TRUE(shown) << "the file that vanished before its scan";
}

// A warning asks nothing: the keys go on to the adjustment and the exit box, and the
// warning stays under the key line to the end.
TEST_F(RunSequenceTest, WarningsAfterThePassStayUnderTheKeyLine) {
  Generate("A.DAT", "03/04/96", 2, 5);
  keys.TypeBytes(
      "a.dat\r\r\r\r\r"
      "03/20/96\r\r\r\r\r"
      "y"
      "n"
      "x");
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(WasShown(22, 1, "Output is saved in PC.CSV"));
  EXPECT_TRUE(WasShown(24, 1, "Warning: no record of the period was analysed"));
  EXPECT_TRUE(WasShown(17, 33, "Hit any key to EXIT"));
  // The report is still written, with a total of 0.
  EXPECT_NE(Contents("PC.CSV").find("Total quantity recorded:\", 0 "), std::string::npos);
}

TEST_F(RunSequenceTest, ReportThatCannotBeWrittenKeepsTheOlderOne) {
  Generate("A.DAT", "03/04/96", 28, 25);
  WriteFile("PC.CSV", "older report");
  // A file size limit of 1000 bytes lets boot.log through but not the report.
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit previousLimit{};
  ::getrlimit(RLIMIT_FSIZE, &previousLimit);
  rlimit limit = previousLimit;
  limit.rlim_cur = 1000;
  ::setrlimit(RLIMIT_FSIZE, &limit);
  keys.TypeBytes(
      "a.dat\r\r\r\r\r\r\r\r\r\r"
      "y"
      "n"
      "\x1b"
      "x");
  const int status = Run();
  ::setrlimit(RLIMIT_FSIZE, &previousLimit);
  std::signal(SIGXFSZ, previousHandler);
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(WasShownOnRow(16, "Report could not be written: PC.CSV  press <ESC>"));
  EXPECT_FALSE(WasShownOnRow(22, "Output is saved in"));
  EXPECT_EQ(Contents("PC.CSV"), "older report");
}

}  // namespace
}  // namespace orvane

#include "analysis/analysis_pass.h"

#include <gtest/gtest.h>

#include "records/record_encoding.h"
#include "support/scratch_directory.h"

namespace orvane {
namespace {

using namespace std::string_literals;

// A record of station `station` (last node byte) and user 1: "YY MM DD HH MI SS".
std::string Rec(uint8_t type, std::array<uint8_t, 6> stamp, uint8_t station = 1) {
  RecordFields f;
  f.timeStamp = stamp;
  f.commentType = type;
  f.clientId = {0, 0, 0, 1};
  f.nodeAddress = {0, 0, 0xC0, 0, 0, station};
  f.commentStamp = stamp;
  return EncodeAccountingRecord(f);
}

// The numbers under which the files read to their end were named, in the order read.
struct FilesReadStatus : AnalysisStatus {
  std::vector<int> read;
  void SourceFileRead(int n) override { read.push_back(n); }
};

class AnalysisPassTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(AllocateStore(run_.store, RequiredKilobytes()), 0);
    ResetTable(run_.table, run_.store, false);
    AnalysisParameters& p = run_.parameters;
    p.startDate = "03/04/96";
    p.endDate = "03/05/96";
    p.primeStart = "08:00";
    p.primeEnd = "16:30";
    run_.latestEventDate = "04/03/96";
  }

  // The source is read in the order of its first record's time stamp.
  void AddSource(const std::string& name, const std::string& bytes, const char* firstDate) {
    WriteWholeFile(name, bytes);
    int i = 0;
    while (!run_.parameters.sourceFiles[i].name.empty()) ++i;
    std::array<uint8_t, 6> firstStamp{};
    std::copy(bytes.begin() + 6, bytes.begin() + 12, firstStamp.begin());
    run_.parameters.sourceFiles[i] = SourceFileEntry{name, firstDate, name, firstStamp};
  }


  PassReport Analyse() { return AnalyseSourceFiles(*status_, run_, "12:00:00"); }

  ScratchDirectory scratch_;
  AnalysisStatus silent_;
  AnalysisStatus* status_ = &silent_;
  AnalysisRun run_;
};

TEST_F(AnalysisPassTest, SelectsTheEventsOfThePeriodInTimeOrder) {
  run_.parameters.mergeMethod = MergeMethod::kInclusive;
  AddSource("A.DAT",
            Rec(3, {96, 3, 3, 23, 59, 59}, 9) +   // before the start: counted, passed over
                Rec(3, {96, 3, 4, 0, 0, 0}) +     // the first minute of the start day
                Rec(3, {92, 3, 4, 9, 0, 0}, 9) +  // corrupt: not even counted
                Rec(4, {96, 3, 5, 23, 59, 59}) +  // the last second of the end day
                Rec(3, {96, 3, 6, 0, 0, 0}, 9) +  // after the end: ends the file
                Rec(8, {96, 3, 6, 1, 0, 0}),      // never read: no boot.log line
            "03/03/96");
  AddSource("B.DAT",
            Rec(9, {96, 3, 4, 12, 0, 0}) +  // a server record in the period: kind " "
                Rec(3, {96, 3, 5, 10, 0, 0}, 2) + Rec(4, {96, 3, 5, 11, 0, 0}, 2),
            "03/04/96");
  const PassReport report = Analyse();
  EXPECT_EQ(report.outcome, PassOutcome::kCompleted);
  EXPECT_TRUE(report.warnings.empty());
  EXPECT_EQ(run_.recordsAnalysed, 4 + 3);
  EXPECT_EQ(run_.recordsMatched, 2 + 3);
  EXPECT_EQ(EntryCount(run_.table), 2);
  FetchEntry(run_.table, 1);
  EXPECT_EQ(RecordTotalMinutes(run_.table.buffer), 2 * 1440 - 1);
  EXPECT_EQ(run_.earliestFirstDate, "03/03/96");
  EXPECT_EQ(run_.latestEventDate, "05/03/96");
  EXPECT_EQ(ReadWholeFile("boot.log"), "Server \0\0\0\x01 down at  4/ 3/96 12: 0: 0\r\n"s);
  EXPECT_EQ(run_.bands.counts[2], 1);
  EXPECT_EQ(run_.bands.counts[8], 1);
}

// A station logged in on one file and out on the next: the files are read in the order of
// their first records, not as named, and each file's own panel line is marked.
TEST_F(AnalysisPassTest, FilesAreReadInTheOrderOfTheirFirstRecords) {
  AddSource("LATE.DAT", Rec(4, {96, 3, 5, 9, 0, 0}), "03/05/96");
  AddSource("EARLY.DAT", Rec(3, {96, 3, 4, 8, 0, 0}), "03/04/96");
  AddSource("SAME.DAT", Rec(7, {96, 3, 4, 8, 0, 0}), "03/04/96");  // a tie: named later
  FilesReadStatus files;
  status_ = &files;
  Analyse();
  FetchEntry(run_.table, 1);
  EXPECT_EQ(RecordTotalMinutes(run_.table.buffer), 1500);
  const SourceFileList& sources = run_.parameters.sourceFiles;
  EXPECT_EQ(sources[0].name + sources[1].name + sources[2].name, "EARLY.DATSAME.DATLATE.DAT");
  EXPECT_EQ(files.read, (std::vector<int>{2, 3, 1}));
}

// Overlapping copies of a server's file: the second adds only what follows the latest event
// handed on from the first. What it leaves out is analysed, not matched, and no boot.log line.
TEST_F(AnalysisPassTest, ExclusiveMergeLeavesOutWhatEarlierFilesCovered) {
  const std::string day1 = Rec(3, {96, 3, 4, 8, 0, 0}) + Rec(8, {96, 3, 4, 12, 0, 0}) +
                           Rec(4, {96, 3, 4, 17, 0, 0});
  AddSource("A.DAT", day1, "03/04/96");
  AddSource("B.DAT",
            day1 + Rec(3, {96, 3, 4, 17, 0, 0}, 2) +  // the same second: left out
                Rec(3, {96, 3, 4, 17, 0, 1}, 3) +     // a second later: taken
                Rec(3, {96, 3, 5, 8, 0, 0}) + Rec(4, {96, 3, 5, 9, 0, 0}),
            "03/04/96");
  Analyse();
  EXPECT_EQ(run_.recordsAnalysed, 3 + 7);
  EXPECT_EQ(run_.recordsMatched, 3 + 3);
  ASSERT_EQ(EntryCount(run_.table), 2);
  FetchEntry(run_.table, 1);
  EXPECT_EQ(RecordTotalMinutes(run_.table.buffer), 540 + 60);
  EXPECT_EQ(run_.bands.counts, (std::array<int64_t, 9>{0, 0, 1, 0, 0, 0, 1, 0, 0}));
  EXPECT_EQ(ReadWholeFile("boot.log"), "Server \0\0\0\x01 boot at  4/ 3/96 12: 0: 0\r\n"s);
}

// Files of two servers over one period: a station's sessions on each are paired in the
// order they happened. Read one after the other, the first file's open session would be
// closed by the second file's earlier events.
TEST_F(AnalysisPassTest, InclusiveMergeInterleavesTheFilesInTimeOrder) {
  AddSource("S1.DAT",
            Rec(3, {96, 3, 4, 8, 0, 0}) + Rec(4, {96, 3, 4, 9, 0, 0}) +
                Rec(3, {96, 3, 5, 8, 0, 0}),  // still open at the end
            "03/04/96");
  AddSource("S2.DAT", Rec(3, {96, 3, 4, 10, 0, 0}) + Rec(4, {96, 3, 4, 11, 30, 0}), "03/04/96");
  run_.parameters.mergeMethod = MergeMethod::kInclusive;
  FilesReadStatus files;
  status_ = &files;
  Analyse();
  EXPECT_EQ(run_.recordsMatched, 5);
  FetchEntry(run_.table, 1);
  EXPECT_EQ(RecordTotalMinutes(run_.table.buffer), 60 + 90);
  EXPECT_EQ(files.read, (std::vector<int>{2, 1}));  // S2 ends first
  // Exclusive: the second file's records all lie before the first's last event.
  ResetTable(run_.table, run_.store, false);
  run_.parameters.mergeMethod = MergeMethod::kExclusive;
  Analyse();
  EXPECT_EQ(run_.recordsMatched, 3);
  FetchEntry(run_.table, 1);
  EXPECT_EQ(RecordTotalMinutes(run_.table.buffer), 60);
}

TEST_F(AnalysisPassTest, TheLatestDateIsThatOfTheLastEventHandedOnAfterEachFile) {
  run_.parameters.endDate = "03/09/96";
  AddSource("A.DAT", Rec(3, {96, 3, 7, 8, 0, 0}) + Rec(4, {96, 3, 8, 8, 0, 0}), "03/07/96");
  AddSource("B.DAT", Rec(3, {96, 3, 5, 8, 0, 0}, 2), "03/05/96");  // earlier than A's last
  Analyse();
  EXPECT_EQ(run_.latestEventDate, "08/03/96");
  EXPECT_EQ(run_.earliestFirstDate, "03/05/96");
}

// Told the progress every 20 records, as a display is, and asked after every report;
// wants the pass stopped at the second.
struct StopAtSecondReport : AnalysisStatus {
  int asked = 0;
  int ProgressInterval() const override { return 20; }
  bool StopRequested() override { return ++asked == 2; }
};

TEST_F(AnalysisPassTest, AStopAtTheFortiethRecordKeepsItFromPairing) {
  StopAtSecondReport stopper;
  status_ = &stopper;
  std::string bytes;
  for (int i = 0; i < 50; ++i) bytes += Rec(i % 2 ? 4 : 3, {96, 3, 4, 8, uint8_t(i), 0});
  AddSource("A.DAT", bytes, "03/04/96");
  Analyse();
  EXPECT_EQ(run_.recordsAnalysed, 40);
  EXPECT_EQ(run_.recordsMatched, 39);
  EXPECT_TRUE(run_.stopped);
  FetchEntry(run_.table, 1);
  EXPECT_EQ(RecordTotalMinutes(run_.table.buffer), 19);  // 19 sessions of a minute
}

// Hears of the progress every `interval` records and keeps the counts it was told.
struct CountsHeard : AnalysisStatus {
  int interval = kSilentProgressInterval;
  std::vector<int64_t> analysed;
  int ProgressInterval() const override { return interval; }
  void PassProgress(const PassCounts& counts) override {
    analysed.push_back(counts.recordsAnalysed);
  }
};

TEST_F(AnalysisPassTest, ProgressIsReportedAsOftenAsTheStatusAsks) {
  std::string bytes;
  for (int i = 0; i < 50; ++i) bytes += Rec(i % 2 ? 4 : 3, {96, 3, 4, 8, uint8_t(i), 0});
  AddSource("A.DAT", bytes, "03/04/96");
  CountsHeard every7, silent;
  every7.interval = 7;
  for (CountsHeard* heard : {&every7, &silent}) {
    status_ = heard;
    Analyse();
  }
  EXPECT_EQ(every7.analysed, (std::vector<int64_t>{7, 14, 21, 28, 35, 42, 49, 50}));
  EXPECT_EQ(silent.analysed, (std::vector<int64_t>{50}));  // only the end of the pass
}

TEST_F(AnalysisPassTest, AnUnreadableSourceIsReportedAndTheNextOneRead) {
  AddSource("A.DAT", Rec(3, {96, 3, 4, 8, 0, 0}), "03/04/96");
  run_.parameters.sourceFiles[0].path = "GONE.DAT";
  AddSource("B.DAT", Rec(3, {96, 3, 4, 8, 0, 0}, 2), "03/04/96");
  const PassReport report = Analyse();
  ASSERT_EQ(report.warnings.size(), 1u);
  EXPECT_NE(report.warnings[0].find("GONE.DAT"), std::string::npos);
  EXPECT_EQ(run_.recordsAnalysed, 1);
}

TEST_F(AnalysisPassTest, SideLogsThatCannotBeOpenedEndThePass) {
  AddSource("A.DAT", Rec(3, {96, 3, 4, 8, 0, 0}), "03/04/96");
  std::filesystem::create_directory("trace.log");
  run_.parameters.traceKey = std::string("\0\0\xC0\0\0\x01", 6);
  EXPECT_EQ(Analyse().outcome, PassOutcome::kTraceLogFailed);
  EXPECT_EQ(run_.recordsAnalysed, 0);
  std::filesystem::remove("boot.log");
  std::filesystem::create_directory("boot.log");
  EXPECT_EQ(Analyse().outcome, PassOutcome::kBootLogFailed);
}

// A side log that is a symbolic link is never written through, whether it points at a file
// of the user's or nowhere; a trace.log link also leaves the older boot.log as it was.
TEST_F(AnalysisPassTest, SideLogsThatAreLinksEndThePassAndNothingIsWritten) {
  AddSource("A.DAT", Rec(8, {96, 3, 4, 8, 0, 0}), "03/04/96");
  namespace fs = std::filesystem;
  for (const char* log : {"boot.log", "trace.log"}) {
    for (const char* target : {"mine.txt", "nowhere.txt"}) {
      WriteWholeFile("mine.txt", "the user's file");
      WriteWholeFile("boot.log", "older boot.log");
      fs::remove(log);
      fs::create_symlink(target, log);
      run_.parameters.traceKey = std::string("\0\0\xC0\0\0\x01", 6);
      EXPECT_EQ(Analyse().outcome, log == std::string("boot.log") ? PassOutcome::kBootLogFailed
                                                                  : PassOutcome::kTraceLogFailed);
      EXPECT_EQ(ReadWholeFile("mine.txt"), "the user's file");
      EXPECT_FALSE(fs::exists("nowhere.txt"));
      EXPECT_TRUE(fs::is_symlink(log));
      if (log == std::string("trace.log")) {
        EXPECT_EQ(ReadWholeFile("boot.log"), "older boot.log");
      }
      fs::remove(log);
    }
  }
}

TEST_F(AnalysisPassTest, ASingleFileHandsOnExactlyTheDaysOfThePeriod) {
  // A login every day across a month's and a year's end; the period's edges around them.
  std::string bytes;
  std::vector<std::array<uint8_t, 3>> days;
  for (uint8_t day = 26; day <= 31; ++day) days.push_back({95, 12, day});
  for (uint8_t day = 1; day <= 3; ++day) days.push_back({96, 1, day});
  for (const auto& d : days) bytes += Rec(3, {d[0], d[1], d[2], 12, 0, 0});
  AddSource("A.DAT", bytes, "12/26/95");
  struct Case {
    const char* start;
    const char* end;
    int analysed, matched;  // a record after the period ends the file, counted
  } const cases[] = {
      {"12/28/95", "01/02/96", 9, 6},  {"12/31/95", "01/01/96", 8, 2},
      {"01/01/96", "01/01/96", 8, 1},  {"12/20/95", "12/25/95", 1, 0},
      {"01/04/96", "02/01/96", 9, 0},  {"01/02/96", "12/31/95", 8, 0},  // start after end
      {"01/01/1850", "12/31/2100", 9, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.start) + " - " + c.end);
    ResetTable(run_.table, run_.store, false);
    run_.parameters.startDate = c.start;
    run_.parameters.endDate = c.end;
    Analyse();
    EXPECT_EQ(run_.recordsAnalysed, c.analysed);
    EXPECT_EQ(run_.recordsMatched, c.matched);
  }
}

TEST_F(AnalysisPassTest, ReadsFilesLargerThanOneBuffer) {
  // A 22-byte record first, so that records straddle the reader's buffer boundaries.
  std::string bytes = Rec(7, {96, 3, 4, 7, 0, 0});
  for (int i = 0; i < 40000; ++i) bytes += Rec(i % 2 ? 4 : 3, {96, 3, 4, 8, 0, uint8_t(i % 60)});
  AddSource("A.DAT", bytes, "03/04/96");
  Analyse();
  EXPECT_EQ(run_.recordsAnalysed, 40001);
  EXPECT_EQ(run_.recordsMatched, 40001);
  EXPECT_EQ(run_.bands.counts[0], 20000);
}

}  // namespace
}  // namespace orvane

// The pass on two threads against the pass on one: over generated files of every kind of
// record, both merges, by station with a trace and by user with a session listener (told
// at once, or later on the reading thread), and stopped at record counts around the
// batches' edges, everything the pass tells, writes and leaves behind is the same.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "analysis/analysis_pass.h"
#include "analysis/session_log.h"
#include "generator/accounting_generator.h"
#include "support/scratch_directory.h"

namespace orvane {
namespace {

std::string Bytes(const uint8_t* data, size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

// Everything the status is told, in order; stops the pass once stopAt records are
// analysed (0: never).
struct TellingStatus : AnalysisStatus {
  int interval = 20;
  int64_t stopAt = 0;
  int64_t analysed = 0;
  std::string told;
  int ProgressInterval() const override { return interval; }
  void PassStarted(bool byUser, std::string_view time) override {
    told += "start " + std::to_string(byUser) + std::string(time) + "\n";
  }
  void PassProgress(const PassCounts& c) override {
    analysed = c.recordsAnalysed;
    told += "counts " + std::to_string(c.recordsAnalysed) + " " + std::to_string(c.recordsMatched) +
            " " + std::to_string(c.entities) + " " + std::string(c.lastEventTime) + "\n";
  }
  bool StopRequested() override { return stopAt != 0 && analysed >= stopAt; }
  void SkippingRecords() override { told += "skipping\n"; }
  void SourceFileRead(int n) override { told += "read " + std::to_string(n) + "\n"; }
  void PairingEvents() override { told += "pairing\n"; }
  void TracedSessionClosed() override { told += "traced\n"; }
};

// Every login, session and server record the listener hears, in order; when it takes
// them later, it hears them on the reading thread of a pass on two threads.
struct TellingSink : SessionSink {
  std::string heard;
  bool later = false;
  bool TakesSessionsLater() const override { return later; }
  void SessionStarted(const LoggedSession& s) override {
    heard += "login " + std::to_string(s.entry) + Bytes(s.nodeAddress.data(), 6) +
             Bytes(s.clientId.data(), 4) + Bytes(s.login.timeStamp.data(), 6) +
             std::to_string(s.login.end.dayNumber) + " " + std::to_string(s.login.end.minuteOfDay) +
             std::to_string(s.source) + "\n";
  }
  void SessionEnded(const LoggedSession& s) override {
    heard += "session " + Bytes(s.key.data(), 6) + std::to_string(s.entry) +
             Bytes(s.nodeAddress.data(), 6) + Bytes(s.clientId.data(), 4) +
             Bytes(s.login.timeStamp.data(), 6) + Bytes(s.logout.timeStamp.data(), 6) + " " +
             std::to_string(s.minutes) + " " + std::to_string(s.primeMinutes) +
             static_cast<char>(s.closedBy) + std::to_string(s.source) + "\n";
  }
  void ServerRecordRead(const ServerRecord& r) override {
    heard += "server " + Bytes(r.serverId.data(), 4) + std::to_string(r.boot) +
             Bytes(r.timeStamp.data(), 6) + std::to_string(r.source) + "\n";
  }
};

// What one pass left: its report, counters and dates, the table's records, the bands,
// the side logs, and what the status and listener were told.
struct PassResult {
  std::string all;
  bool stopped = false;
};

struct Case {
  MergeMethod merge;
  bool byUser;  // by user with a session listener; by station with a trace
  bool later;   // the listener takes its sessions later
  int interval;
  int64_t stopAt;
};

class AnalysisPassThreadsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Overlapping files of one server (seeds apart), one with many implausible records
    // (more than 65536 skipped in it), and one that cannot be opened.
    Generate("A.DAT", 7, "03/04/96", 14000, 0.01);
    Generate("B.DAT", 8, "03/09/96", 12000, 0.01);
    Generate("C.DAT", 9, "03/12/96", 90000, 0.8);
  }
  static void TearDownTestSuite() {
    for (const char* name : {"A.DAT", "B.DAT", "C.DAT"}) std::remove(Path(name).c_str());
  }

  static std::string Path(const char* name) {
    return (std::filesystem::temp_directory_path() / (std::string("orvane-threads-") + name))
        .string();
  }

  static void Generate(const char* name, uint64_t seed, const char* start, uint64_t records,
                       double corrupt) {
    GeneratorOptions o;
    o.seed = seed;
    o.stations = 60;
    o.days = 40;
    o.startDate = start;
    o.records = records;
    o.corruptShare = corrupt;
    o.serverBoots = 5;
    o.otherShare = 0.05;
    o.output = Path(name);
    std::string error;
    ASSERT_TRUE(GenerateAccountingFile(o, &error)) << error;
  }

  static void AddSource(AnalysisParameters& p, int i, const std::string& path, uint8_t day) {
    p.sourceFiles[i] = SourceFileEntry{
        "F" + std::to_string(i), "03/0" + std::to_string(day) + "/96", path, {96, 3, day, 0, 0, 0}};
  }

  PassResult Run(const Case& c, int threads) {
    ScratchDirectory scratch;
    AnalysisRun run;
    EXPECT_EQ(AllocateStore(run.store, RequiredKilobytes()), 0);
    ResetTable(run.table, run.store, c.byUser);
    AnalysisParameters& p = run.parameters;
    p.layout.byUser = c.byUser;
    p.mergeMethod = c.merge;
    p.startDate = "03/06/96";
    p.endDate = "05/20/96";
    p.primeStart = "08:00";
    p.primeEnd = "16:30";
    run.latestEventDate = "06/03/96";
    AddSource(p, 0, Path("A.DAT"), 4);
    AddSource(p, 1, Path("B.DAT"), 9);
    AddSource(p, 2, "GONE.DAT", 8);
    AddSource(p, 3, Path("C.DAT"), 12);
    if (!c.byUser) p.traceKey = traceKey_;
    TellingSink sink;
    sink.later = c.later;
    if (c.byUser) run.sessionSink = &sink;
    run.threads = threads;
    TellingStatus status;
    status.interval = c.interval;
    status.stopAt = c.stopAt;
    const PassReport report = AnalyseSourceFiles(status, run, "12:00:00");
    PassResult r;
    r.stopped = run.stopped;
    r.all += "outcome " + std::to_string(static_cast<int>(report.outcome)) + "\n";
    for (const std::string& w : report.warnings) r.all += "warning " + w + "\n";
    r.all += "counts " + std::to_string(run.recordsAnalysed) + " " +
             std::to_string(run.recordsMatched) + " " + std::to_string(run.stopped) + " " +
             run.latestEventDate + " " + run.earliestFirstDate + " " + run.lastEventTime + "\n";
    for (int n = 1; n <= EntryCount(run.table); ++n) {
      FetchEntry(run.table, n);
      r.all += Bytes(run.table.buffer.data(), run.table.buffer.size());
    }
    r.all += "\nleft out " + std::to_string(run.table.loginsLeftOut) + " bands";
    for (int64_t count : run.bands.counts) r.all += " " + std::to_string(count);
    r.all += "\nboot.log\n" + ReadWholeFile("boot.log") + "trace.log\n" +
             ReadWholeFile("trace.log") + "status\n" + status.told + "sink\n" + sink.heard;
    return r;
  }

  // The traced station: the first station of the data.
  void FindTraceKey() {
    ScratchDirectory scratch;
    AnalysisRun run;
    ASSERT_EQ(AllocateStore(run.store, RequiredKilobytes()), 0);
    ResetTable(run.table, run.store, false);
    run.parameters.startDate = "03/06/96";
    run.parameters.endDate = "05/20/96";
    AddSource(run.parameters, 0, Path("A.DAT"), 4);
    AnalysisStatus silent;
    AnalyseSourceFiles(silent, run, "12:00:00");
    ASSERT_GT(EntryCount(run.table), 0);
    FetchEntry(run.table, 1);
    const EntityKey key = RecordKey(run.table.buffer);
    traceKey_.assign(key.begin(), key.end());
  }

  std::string traceKey_;
};

TEST_F(AnalysisPassThreadsTest, TwoThreadsDoExactlyWhatOneDoes) {
  FindTraceKey();
  std::vector<Case> cases;
  for (MergeMethod merge : {MergeMethod::kExclusive, MergeMethod::kInclusive}) {
    for (int listener = 0; listener < 3; ++listener) {
      const bool byUser = listener > 0, later = listener == 2;
      for (int64_t stopAt : {0, 1, 4095, 4096, 4097, 13999, 20000, 60000}) {
        cases.push_back(Case{merge, byUser, later, 1, stopAt});
      }
      cases.push_back(Case{merge, byUser, later, 20, 0});
      cases.push_back(Case{merge, byUser, later, 20, 8200});
      cases.push_back(Case{merge, byUser, later, kSilentProgressInterval, 0});
      cases.push_back(Case{merge, byUser, later, kSilentProgressInterval, 65536});
    }
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "merge " << static_cast<int>(c.merge) << " by user " << c.byUser << " later "
                 << c.later << " every " << c.interval << " stop at " << c.stopAt);
    const PassResult one = Run(c, 1);
    const PassResult two = Run(c, 2);
    ASSERT_EQ(one.all.size(), two.all.size());
    ASSERT_TRUE(one.all == two.all);
    EXPECT_EQ(one.stopped, c.stopAt != 0 && c.stopAt <= 20000);
  }
}

}  // namespace
}  // namespace orvane

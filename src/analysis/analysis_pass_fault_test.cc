// The analysis pass when a source file changes between its check and its scan.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "analysis/analysis_pass.h"
#include "analysis/source_file_check.h"
#include "generator/accounting_generator.h"
#include "platform/file_services.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;

// Each test runs in a fresh temporary directory named after the process id, so the relative names
// used below (FIRST.DAT, SECOND.DAT, BIG.DAT) resolve there; TearDown restores the old working
// directory before removing it.
class PassFaultTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = fs::current_path();
    dir_ = fs::temp_directory_path() / ("passfault" + std::to_string(getpid()));
    fs::create_directories(dir_);
    fs::current_path(dir_);
  }
  void TearDown() override {
    fs::current_path(saved_);
    fs::remove_all(dir_);
  }

  static void Generate(const std::string& name, uint64_t seed) {
    GeneratorOptions options;
    options.seed = seed;
    options.stations = 5;
    options.records = 200;
    options.output = name;
    std::string error;
    ASSERT_TRUE(GenerateAccountingFile(options, &error)) << error;
  }

  // Checks both files as the dialogue would, applies the fault to the first, then runs
  // the pass.
  PassReport CheckFaultAndScan(const std::function<void()>& fault, AnalysisRun& run) {
    AnalysisParameters& p = run.parameters;
    const CalendarDate today{12, 31, 1999};
    const char* names[] = {"FIRST.DAT", "SECOND.DAT"};
    for (int f = 0; f < 2; ++f) {
      AcceptedSource accepted;
      std::string message;
      EXPECT_TRUE(CheckSourceFile(names[f], p.sourceFiles, f + 1, today, DuplicateRule::kSameFile,
                                  &accepted, &message))
          << message;
      p.sourceFiles[f] = accepted.entry;
    }
    p.startDate = "01/01/93";
    p.endDate = "12/31/99";
    p.primeStart = "08:00";
    p.primeEnd = "16:30";
    // The store and table are set up before the fault, so the fault changes only the file on disk
    // and nothing the check accepted.
    AllocateStore(run.store, RequiredKilobytes());
    ResetTable(run.table, run.store, false);
    // The fault runs between the check and the scan, so the pass meets a file that differs from
    // the one its entry describes.
    fault();
    AnalysisStatus silent;
    return AnalyseSourceFiles(silent, run, "12:00:00");
  }

  fs::path saved_, dir_;
};

TEST_F(PassFaultTest, SourceGoneOrChangedAfterItsCheckIsReportedAndThePassGoesOn) {
  struct Case {
    const char* what;
    std::function<void()> fault;
    const char* reason;
  };
  const Case cases[] = {
      {"deleted", [] { fs::remove("FIRST.DAT"); }, "No such file"},
      {"replaced by a directory",
       [] {
         fs::remove("FIRST.DAT");
         fs::create_directory("FIRST.DAT");
       },
       "Is a directory"},
      {"replaced by a pipe nobody writes",  // must not wait for a writer
       [] {
         fs::remove("FIRST.DAT");
         ASSERT_EQ(mkfifo("FIRST.DAT", 0600), 0);
       },
       nullptr},
      {"made a dangling link",
       [] {
         fs::remove("FIRST.DAT");
         fs::create_symlink("gone.dat", "FIRST.DAT");
       },
       "No such file"},
  };
  AnalysisRun reference;
  Generate("FIRST.DAT", 1);
  Generate("SECOND.DAT", 2);
  // The reference run deletes FIRST.DAT, so its counts come from SECOND.DAT alone; every case
  // below must reach the same counts.
  CheckFaultAndScan([] { fs::remove("FIRST.DAT"); }, reference);
  ASSERT_GT(reference.recordsAnalysed, 0);

  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // remove_all also clears a directory left by the earlier case, which plain regeneration could
    // not overwrite.
    fs::remove_all("FIRST.DAT");
    Generate("FIRST.DAT", 1);
    AnalysisRun run;
    const PassReport report = CheckFaultAndScan(c.fault, run);
    EXPECT_EQ(report.outcome, PassOutcome::kCompleted);
    // The second file is analysed as if it were the only one.
    EXPECT_EQ(run.recordsAnalysed, reference.recordsAnalysed);
    EXPECT_EQ(EntryCount(run.table), EntryCount(reference.table));
    // A null reason marks the pipe case: the pass must finish without any warning.
    if (c.reason == nullptr) {
      EXPECT_TRUE(report.warnings.empty());  // an empty pipe reads as an empty file
    } else {
      ASSERT_EQ(report.warnings.size(), 1u);
      EXPECT_NE(report.warnings[0].find("FIRST.DAT"), std::string::npos) << report.warnings[0];
      EXPECT_NE(report.warnings[0].find(c.reason), std::string::npos) << report.warnings[0];
    }
  }
}

// Both sizes are exact multiples of 2^30: 1<<32 has low 32 bits of 0, and 5 GiB has low 32 bits
// equal to 1 GiB. ftruncate makes each file without writing its bytes.
TEST_F(PassFaultTest, SizeOfFilesAtOrAboveFourGibibytesIsNotTakenForEmpty) {
  for (const uint64_t size : {uint64_t{1} << 32, (uint64_t{5} << 30)}) {
    {
      std::FILE* file = std::fopen("BIG.DAT", "wb");
      ASSERT_NE(file, nullptr);
      ASSERT_EQ(::ftruncate(fileno(file), static_cast<off_t>(size)), 0);
      std::fclose(file);
    }
    // Both sizes must come back as 4294967295, the largest 32-bit value, rather than 0 or 1 GiB,
    // whether the file is named directly or matched by a pattern.
    EXPECT_EQ(TotalFileSize("BIG.DAT"), 4294967295u) << size;
    EXPECT_EQ(TotalFileSize("*.DAT"), 4294967295u) << size;
  }
}

}  // namespace
}  // namespace orvane

/*
 * Tests GenerateAccountingFile and ParseGeneratorArguments from the outside. Each file is
 * generated into a temporary directory named per process, read back whole and cut into records by
 * SplitRecords, which takes the comment type at offset 21 and gets the record's length from
 * AccountingRecordLength. The checks cover byte-for-byte repeatability down to a pinned hash, time
 * order and the mix of record kinds, session lengths, the exact record limit, the date wrap and
 * truncation. They also check that a failed write leaves both the target and the directory as they
 * were. IsCorrupt repeats the time-stamp range test so that corrupt records can be set aside
 * before order is checked.
 */
#include "generator/accounting_generator.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "records/record_encoding.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;

class GeneratorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id in the name keeps test processes running at the same time out of each other's
    // files. TearDown removes the directory together with whatever a test left in it, the FIFO
    // included.
    dir_ = fs::temp_directory_path() / ("generator" + std::to_string(getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  // Generates into a file of the test directory and returns its bytes.
  std::string Generate(GeneratorOptions options, const std::string& name = "out.dat") {
    // Any output the caller set is replaced, so a test can keep several files side by side under
    // different names and compare them.
    options.output = Path(name);
    std::string error;
    EXPECT_TRUE(GenerateAccountingFile(options, &error)) << error;
    return ReadFile(options.output);
  }

  static std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // The file is read in binary mode so that the bytes compare exactly. A file that does not
    // exist reads as empty rather than failing here.
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  fs::path dir_;
};

// The file cut into records by comment type, as the reader walks it.
std::vector<std::string> SplitRecords(const std::string& data) {
  std::vector<std::string> records;
  // The 22 header bytes must be present before the type byte at offset 21 can be read, so a tail
  // shorter than that is dropped. A longer record that is cut short is kept as the shorter piece
  // that substr returns.
  for (size_t at = 0; at + 22 <= data.size();) {
    const size_t length = AccountingRecordLength(static_cast<uint8_t>(data[at + 21]));
    records.push_back(data.substr(at, length));
    at += length;
  }
  return records;
}

bool IsCorrupt(const std::string& r) {
  auto b = [&](int i) { return static_cast<uint8_t>(r[i]); };
  // Byte 6 is the year, then month, day, hour, minute and second. These bounds let hour 24, minute
  // or second 60 and day 31 in any month pass.
  return b(6) < 93 || b(7) == 0 || b(7) > 12 || b(8) == 0 || b(8) > 31 || b(9) > 24 || b(10) > 60 ||
         b(11) > 60;
}

uint64_t Fnv1a(const std::string& data) {
  // This is 64-bit FNV-1a: each byte is xored into the hash, which is then multiplied by the
  // prime. It is enough to pin a file's bytes.
  uint64_t hash = 0xCBF29CE484222325ull;
  for (char c : data) hash = (hash ^ static_cast<uint8_t>(c)) * 0x100000001B3ull;
  return hash;
}

TEST_F(GeneratorTest, SameOptionsGiveSameBytesAndSeedsDiffer) {
  GeneratorOptions options;
  const std::string first = Generate(options, "a.dat");
  EXPECT_EQ(Generate(options, "b.dat"), first);
  options.seed = 2;
  // Only the seed changes, from 1 to 2, so the difference in bytes must come from the random
  // draws.
  EXPECT_NE(Generate(options, "c.dat"), first);
  // The default file pinned, so that a change of arithmetic or library that alters the
  // bytes shows. Update it only when the generated data is changed on purpose.
  EXPECT_EQ(first.size(), 61108u);
  EXPECT_EQ(Fnv1a(first), 14613030814911269154ull);
}

TEST_F(GeneratorTest, WritesSessionsInTimeOrderWithOddRecordsMixedIn) {
  GeneratorOptions options;
  // Raising the shares and the boot count makes each kind common enough for the ratio bounds
  // below. For example, 5% of roughly two thousand records is about a hundred corrupt records.
  options.serverBoots = 3;
  options.otherShare = 0.1;
  options.corruptShare = 0.05;
  const std::string data = Generate(options);
  const std::vector<std::string> records = SplitRecords(data);
  size_t bytes = 0, logins = 0, logouts = 0, boots = 0, downs = 0, others = 0, corrupt = 0;
  std::string previousStamp;
  for (const std::string& r : records) {
    bytes += r.size();
    // Corrupt stamps are left out of the order check and the type counts, but they still count in
    // records.size() for the ratios.
    if (IsCorrupt(r)) {
      ++corrupt;
      continue;
    }
    const std::string stamp = r.substr(6, 6);
    EXPECT_GE(stamp, previousStamp);  // year, month, day, hour, minute, second compare in order
    previousStamp = stamp;
    const uint8_t type = static_cast<uint8_t>(r[21]);
    logins += type == kLoginComment;
    logouts += type == kLogoutComment;
    boots += type == kServerBootComment;
    downs += type == kServerDownComment;
    // Any type that is not one of the four session or server types counts as other.
    others += type != kLoginComment && type != kLogoutComment && type != kServerBootComment &&
              type != kServerDownComment;
    if (type == kLoginComment || type == kLogoutComment) {
      // The node address of a login or logout starts at offset 26, and its first three bytes must
      // be these fixed bytes in every session record.
      EXPECT_EQ(r.substr(26, 3), std::string("\0\0\xC0", 3));
    }
    if (type == kServerBootComment || type == kServerDownComment) {
      // Server boot and down records repeat their own time stamp at offsets 22 to 27.
      EXPECT_EQ(r.substr(22, 6), stamp);
    }
  }
  // With truncateBytes 0 the file must consist of whole records only, so the record lengths add up
  // to its size.
  EXPECT_EQ(bytes, data.size());
  // Each boot pair gives exactly one down record and one boot record.
  EXPECT_EQ(boots, 3u);
  EXPECT_EQ(downs, 3u);
  EXPECT_EQ(previousStamp.substr(0, 3), std::string("\x60\x04\x02", 3));  // last day 04/02/96
  // 30 days from Monday 03/04/96: 22 weekdays of 40 sessions, 4 Saturdays of 8, 4 Sundays of 4.
  EXPECT_NEAR(logins, 22 * 40 + 4 * 8 + 4 * 4, 30);
  // A twentieth of slack allows for sessions left open, repeated logouts and logouts of sessions
  // begun before the file, all of which unbalance the two counts.
  EXPECT_NEAR(logouts, logins, logins / 20);
  EXPECT_NEAR(double(others) / records.size(), 0.1, 0.02);
  EXPECT_NEAR(double(corrupt) / records.size(), 0.05, 0.015);
}

TEST_F(GeneratorTest, SessionsLastFromMinutesToOverTwelveHoursAndCrossMidnight) {
  GeneratorOptions options;
  // The chained assignment sets both shares to 0, so every stamp is valid. With 100 sessions a day
  // there are enough sessions for the length bounds below.
  options.otherShare = options.corruptShare = 0;
  options.sessionsPerDay = 100;
  std::map<std::string, int> openSince;  // node address -> login minute of the run
  int shortest = 1 << 30, longest = 0, overMidnight = 0;
  for (const std::string& r : SplitRecords(Generate(options))) {
    if (r[21] != kLoginComment && r[21] != kLogoutComment) continue;
    // For example, 03/31 gives (3-3)*31+31 = 31 and 04/01 gives (4-3)*31+1 = 32, so the index
    // stays consecutive across the month end.
    const int day = (r[7] - 3) * 31 + r[8];  // March and April 1996 only
    const int minute = day * 1440 + r[9] * 60 + r[10];
    const std::string node = r.substr(26, 6);
    auto open = openSince.find(node);
    // A logout with no open login on that node is skipped: it is a repeated logout or closes a
    // session from before the file. A second login on an open node overwrites the first, which
    // drops a session left open.
    if (r[21] == kLogoutComment && open != openSince.end()) {
      shortest = std::min(shortest, minute - open->second);
      longest = std::max(longest, minute - open->second);
      if (minute / 1440 != open->second / 1440) ++overMidnight;
      openSince.erase(open);
    } else if (r[21] == kLoginComment) {
      openSince[node] = minute;
    }
  }
  // The bounds are under 10 minutes for the shortest session, over 16 hours for the longest, and
  // more than 10 sessions ending on a later day than they began.
  EXPECT_LT(shortest, 10);
  EXPECT_GT(longest, 16 * 60);
  EXPECT_GT(overMidnight, 10);
}

TEST_F(GeneratorTest, RecordLimitIsExactAndAddsDaysWhenNeeded) {
  GeneratorOptions options;
  options.days = 1;
  // With the default 20 stations, one Monday holds about 40 sessions, so 999 and 5000 can only be
  // reached by adding days. A limit of 1 cuts inside the first day.
  for (uint64_t limit : {1u, 999u, 5000u}) {
    options.records = limit;
    EXPECT_EQ(SplitRecords(Generate(options)).size(), limit) << limit;
  }
  // options.records is still 5000 from the last pass of the loop. The comparison covers the year,
  // month and day bytes.
  const std::vector<std::string> records = SplitRecords(Generate(options));
  EXPECT_NE(records.back().substr(6, 3), records.front().substr(6, 3));  // a later day
}

TEST_F(GeneratorTest, DatesWrapToNinetyThreeAfterNinetyNine) {
  GeneratorOptions options;
  // The run starts two days before the end of the span, so the 4 days are 12/30/99, 12/31/99,
  // 01/01/93 and 01/02/93.
  options.startDate = "12/30/99";
  options.days = 4;
  // With no corrupt stamps, every year byte must be 99 or 93.
  options.corruptShare = 0;
  bool sawWrap = false;
  for (const std::string& r : SplitRecords(Generate(options))) {
    const uint8_t year = static_cast<uint8_t>(r[6]);
    EXPECT_TRUE(year == 99 || year == 93) << int(year);
    sawWrap |= year == 93 && r[7] == 1 && r[8] == 1;
  }
  EXPECT_TRUE(sawWrap);
}

TEST_F(GeneratorTest, TruncateCutsTheTailMidRecord) {
  GeneratorOptions options;
  options.days = 2;
  const std::string whole = Generate(options, "whole.dat");
  options.truncateBytes = 5;
  const std::string cut = Generate(options, "cut.dat");
  // Truncation only removes the tail; every byte before it matches the untruncated run with the
  // same options.
  EXPECT_EQ(cut, whole.substr(0, whole.size() - 5));

  // Asking to cut one byte more than the whole file is refused, and no file is created.
  options.truncateBytes = whole.size() + 1;
  options.output = Path("toolong.dat");
  std::string error;
  EXPECT_FALSE(GenerateAccountingFile(options, &error));
  EXPECT_NE(error.find("--truncate"), std::string::npos) << error;
  EXPECT_FALSE(fs::exists(options.output));
}

TEST_F(GeneratorTest, FailedWriteLeavesTheTargetAsItWas) {
  GeneratorOptions options;
  // The parent directory does not exist, so nothing beside the target can be created.
  options.output = Path("missing/out.dat");
  std::string error;
  EXPECT_FALSE(GenerateAccountingFile(options, &error));
  EXPECT_NE(error.find("missing/out.dat"), std::string::npos) << error;

  // A full disk, as a file size limit: writes past it fail with EFBIG.
  options.output = Path("old.dat");
  // This content must survive the failed write below.
  std::ofstream(options.output) << "old contents";
  // 200000 records of at least 22 bytes each come to over 4 MB, well past the 1 MiB limit set
  // below.
  options.records = 200000;
  struct rlimit saved;
  getrlimit(RLIMIT_FSIZE, &saved);
  struct rlimit small = saved;
  small.rlim_cur = 1 << 20;
  // When a write passes the limit, SIGXFSZ would end the process. While it is ignored, the write
  // fails with EFBIG instead.
  auto previous = signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &small);
  const bool written = GenerateAccountingFile(options, &error);
  // The limit and the handler are restored before any expectation, so the rest of the process
  // writes under the old limit.
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, previous);
  EXPECT_FALSE(written);
  EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
  EXPECT_EQ(ReadFile(options.output), "old contents");
  // The single entry is old.dat: neither a temporary file nor the missing directory was left
  // behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), {}), 1);  // no temporary left
}

TEST_F(GeneratorTest, TargetThatIsNoRegularFileIsLeftAlone) {
  // Renaming over a device such as /dev/full, or a pipe, would replace it with a file.
  const std::string pipe = Path("pipe");
  // Opening a FIFO for writing blocks until a reader opens it, so this test would hang if the
  // target were opened before it was checked.
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  fs::create_directory(Path("dir"));
  for (const std::string& target : {pipe, Path("dir")}) {
    GeneratorOptions options;
    options.records = 10;
    options.output = target;
    std::string error;
    EXPECT_FALSE(GenerateAccountingFile(options, &error)) << target;
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
  }
  EXPECT_TRUE(fs::is_fifo(pipe));
  EXPECT_TRUE(fs::is_directory(Path("dir")));
  // The two entries are the pipe and the directory, with no temporary files beside them.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), {}), 2);
}

TEST(GeneratorArgumentsTest, ReadsEveryOptionInBothForms) {
  GeneratorOptions options;
  std::string error;
  // The list mixes the spaced form and the = form. The seed is the largest uint64_t, 02/29/96 is a
  // leap day, and days and sessions of 0 pass because records is 0.
  ASSERT_TRUE(ParseGeneratorArguments(
      {"--seed", "18446744073709551615", "--stations=2500", "--users", "300", "--days=0", "--start",
       "02/29/96", "--sessions-per-day=0", "--boots", "4", "--other-share=0.5", "--corrupt-share",
       "0.25", "--records=0", "--truncate", "7", "-o", "x.dat"},
      &options, &error))
      << error;
  EXPECT_EQ(options.seed, 18446744073709551615ull);
  EXPECT_EQ(options.stations, 2500u);
  // users is an optional, so the comparison is against its engaged value.
  EXPECT_EQ(options.users, 300u);
  EXPECT_EQ(options.days, 0u);
  EXPECT_EQ(options.startDate, "02/29/96");
  EXPECT_EQ(options.sessionsPerDay, 0u);
  EXPECT_EQ(options.serverBoots, 4u);
  EXPECT_EQ(options.otherShare, 0.5);
  EXPECT_EQ(options.corruptShare, 0.25);
  EXPECT_EQ(options.truncateBytes, 7u);
  EXPECT_EQ(options.output, "x.dat");

  // --help alone passes with no output because the cross-option checks are skipped. The earlier
  // values in options are replaced by defaults.
  ASSERT_TRUE(ParseGeneratorArguments({"--help"}, &options, &error));
  EXPECT_TRUE(options.showHelp);
  EXPECT_NE(GeneratorUsage().find("--sessions-per-day"), std::string::npos);
}

TEST(GeneratorArgumentsTest, RefusesBadValuesWithAClearMessage) {
  // The case with --records 10 and 0 sessions fails only in the cross-option check, after every
  // argument has been read.
  struct Case {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"--stations", "0", "-o", "x"}, "--stations: '0' is not a whole number from 1 to 65535"},
      {{"--stations=65536", "-o", "x"}, "--stations: '65536'"},
      {{"--users", "-3", "-o", "x"}, "--users: '-3'"},
      {{"--seed", "18446744073709551616", "-o", "x"}, "--seed: '18446744073709551616'"},
      {{"--days", "3x", "-o", "x"}, "--days: '3x'"},
      {{"--records=", "-o", "x"}, "--records: ''"},
      {{"--start", "02/29/97", "-o", "x"}, "--start: '02/29/97' is not a date mm/dd/yy"},
      {{"--start", "01/01/92", "-o", "x"}, "--start: '01/01/92'"},
      {{"--start", "1/1/96", "-o", "x"}, "--start: '1/1/96'"},
      {{"--other-share", "1.5", "-o", "x"}, "--other-share: '1.5' is not a fraction from 0 to 1"},
      {{"--corrupt-share", "nan", "-o", "x"}, "--corrupt-share: 'nan'"},
      {{"--other-share=0.6", "--corrupt-share=0.4", "-o", "x"}, "add up to less than 1"},
      {{"--records", "10", "--sessions-per-day", "0", "-o", "x"}, "--records needs sessions"},
      {{"--seed"}, "missing value for --seed"},
      {{"--colour", "red", "-o", "x"}, "unknown option '--colour'"},
      {{"extra", "-o", "x"}, "unexpected argument 'extra'"},
      {{"--output="}, "the output file name is empty"},
      {{"--seed", "3"}, "no output file given"},
  };
  // Each case gets fresh options. The message is matched as a substring, so a case may give only
  // the start of it.
  for (const Case& c : cases) {
    GeneratorOptions options;
    std::string error;
    EXPECT_FALSE(ParseGeneratorArguments(c.args, &options, &error)) << c.message;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace orvane

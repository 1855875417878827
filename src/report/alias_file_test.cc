#include "report/alias_file.h"

#include <gtest/gtest.h>

#include "analysis/session_pairing.h"
#include "platform/line_reader.h"
#include "support/scratch_directory.h"

namespace orvane {
namespace {

class AliasFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(AllocateStore(store_, RequiredKilobytes()), 0);
    ResetTable(table_, store_, false);
  }

  int Load(const std::string& bytes) {
    WriteWholeFile("PCALIAS.VLT", bytes);
    int count = -1;
    std::string error;
    EXPECT_TRUE(LoadAliasFile(aliases_, table_, "PCALIAS.VLT", &count, &error)) << error;
    return count;
  }

  std::string Name(const std::string& keyText, int width = 12) {
    return LookUpAlias(aliases_, keyText, width);
  }

  ScratchDirectory scratch_;
  ExtendedStore store_;
  EntityTable table_;
  AliasTable aliases_;
};

std::string Padded(std::string text) {
  text.resize(20, ' ');
  return text;
}

TEST_F(AliasFileTest, AwkwardLinesAreSkippedOrKeptAsTheyStand) {
  const int count = Load(
      "0000c0a1b2c3=Reception\r\n"           // lower-case key matches
      "=no key\r\n"                          // skipped
      "no equals sign\r\n"                   // skipped
      "\r\n"                                 // skipped
      "\n"                                   // skipped
      "0000C0A1B2C3=Second with same key\n"  // LF only; never used
      " 0000C0000001=Leading space\n"        // never matches
      "0000C00001=Short key\r\n"             // never matches by PC
      "0000C0000002= Long name, cut after twenty characters\r\n"
      "0000C0000003=\r\n"            // blank name
      "0000C0000004=a=b=c\r\n"       // further "=" belong to the name
      "0000C0000005=cr\rinside\r\n"  // a CR not before LF stays
      "0000C0000006ZZZ=key cut to twelve\n"
      "0000C0000007=\xB0\xE9 kept\n"  // bytes above 127 as they are
      "0000C0000008=last line, no end\r");
  EXPECT_EQ(count, 11);
  EXPECT_EQ(Name("0000C0A1B2C3"), Padded("Reception"));
  EXPECT_EQ(Name("0000C0000001"), Padded(""));
  EXPECT_EQ(Name("0000C0000100"), Padded(""));
  EXPECT_EQ(Name("0000C0000002"), " Long name, cut afte");
  EXPECT_EQ(Name("0000C0000003"), Padded(""));
  EXPECT_EQ(Name("0000C0000004"), Padded("a=b=c"));
  EXPECT_EQ(Name("0000C0000005"), Padded("cr\rinside"));
  EXPECT_EQ(Name("0000C0000006"), Padded("key cut to twelve"));
  EXPECT_EQ(Name("0000C0000007"), Padded("\xB0\xE9 kept"));
  EXPECT_EQ(Name("0000C0000008"), Padded("last line, no end\r"));
  EXPECT_EQ(Name("0000C0000009"), Padded(""));
}

// A line is read in bounded memory: one over 4 KiB is left out, whatever it holds, and
// one of 4 KiB is taken like any other.
TEST_F(AliasFileTest, LinesOverFourKilobytesAreLeftOut) {
  const std::string longest = "0000C0000001=" + std::string(kLongestLine - 13, 'n');
  const int count = Load(longest + "\r\n" + "0000C0000002=" + std::string(kLongestLine, 'm') +
                         "\n0000C0000002=After the long line\n");
  EXPECT_EQ(count, 2);
  EXPECT_EQ(Name("0000C0000001"), std::string(20, 'n'));
  EXPECT_EQ(Name("0000C0000002"), Padded("After the long line"));
}

TEST_F(AliasFileTest, ByUserOnlyTheFirstEightCharactersCount) {
  Load("0000012Axxxx=Anna\r\n0000012B=Bert\r\n");
  EXPECT_EQ(Name("0000012A    ", 8), Padded("Anna"));
  EXPECT_EQ(Name("0000012B    ", 8), Padded("Bert"));
  EXPECT_EQ(Name("0000012A0000", 12), Padded(""));
}

TEST_F(AliasFileTest, KeepsAtMost2501AliasesBehindTheTable) {
  // A full table whose records are behind the entries' working state: every station logged
  // in and out, the store not yet written.
  SessionLengthBands bands;
  PairingContext pairing;
  pairing.table = &table_;
  pairing.bands = &bands;
  for (int i = 0; i < kMaxEntries; ++i) {
    const std::array<uint8_t, 6> node{0, 0, 0, 0, uint8_t(i >> 8), uint8_t(i)};
    PairEvent(pairing, node, {}, EventKind::kLogin, "04/03/96 08:00:00", "08:00", "16:30", false);
    PairEvent(pairing, node, {}, EventKind::kLogout, "04/03/96 09:15:00", "08:00", "16:30", false);
  }
  std::string file = "junk line\r\n";
  for (int i = 1; i <= 2502; ++i) {
    char line[40];
    std::snprintf(line, sizeof line, "%012X=Station %d\r\n", i, i);
    file += line;
  }
  EXPECT_EQ(Load(file), 2501);
  EXPECT_EQ(aliases_.slots[1].offset, 77500u);
  EXPECT_EQ(aliases_.slots[2].offset, 77532u);
  EXPECT_EQ(Name("000000000001"), Padded("Station 1"));
  EXPECT_EQ(Name("0000000009C5"), Padded("Station 2501"));
  EXPECT_EQ(Name("0000000009C6"), Padded(""));
  // The table's records are untouched by the aliases behind them, and come up to date.
  for (int n = 1; n <= kMaxEntries; ++n) {
    FetchEntry(table_, n);
    const EntityKey key{0, 0, 0, 0, uint8_t((n - 1) >> 8), uint8_t(n - 1)};
    ASSERT_EQ(RecordKey(table_.buffer), key);
    ASSERT_EQ(RecordTotalMinutes(table_.buffer), 75);
    ASSERT_EQ(RecordLastEventTime(table_.buffer), "04/03/96 09:15");
    ASSERT_EQ(RecordLastEventKind(table_.buffer), EventKind::kLogout);
  }
  EXPECT_EQ(Name("000000000001"), Padded("Station 1"));
  EXPECT_EQ(Name("0000000009C5"), Padded("Station 2501"));
}

TEST_F(AliasFileTest, WithAnEmptyTableAliasesStartAtTheBlockStart) {
  EXPECT_EQ(Load("0000C0000001=One"), 1);
  EXPECT_EQ(aliases_.slots[1].offset, 0u);
  EXPECT_EQ(Name("0000C0000001"), Padded("One"));
}

}  // namespace
}  // namespace orvane

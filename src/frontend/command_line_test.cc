/*
 * Checks the splitting of the command line and the "/P" trace option against tables of cases. Each
 * trace case starts from a set traceKey and traceText, so it shows what ReadTraceOption clears and
 * what it leaves alone.
 */
#include "frontend/command_line.h"

#include <gtest/gtest.h>

#include "analysis/analysis_parameters.h"

namespace orvane {
namespace {

// Builds a key from raw byte values, in the form ReadTraceOption appends them.
std::string Key(std::initializer_list<int> bytes) {
  std::string key;
  for (int b : bytes) key += static_cast<char>(b);
  return key;
}

TEST(CommandLineTest, SplitsIntoAtMostTwoWords) {
  EXPECT_EQ(SplitCommandLine("  /P:0000C0A1B2C3 \t X  Y"), (CommandWords{"/P:0000C0A1B2C3", "X"}));
  EXPECT_EQ(SplitCommandLine("a\tb"), (CommandWords{"a", "b"}));
  // A blank tail gives two empty words.
  EXPECT_EQ(SplitCommandLine(" "), (CommandWords{"", ""}));
}

// Without a separator the first address digit is taken as the skipped character, which shifts
// every byte by a nibble. Letters G-Z read as 0. A "/P" third word lies past the two words kept,
// and "/P:" is too short to count.
TEST(CommandLineTest, TraceOptionGivesTheAddressBytesAndText) {
  const struct {
    const char* tail;
    std::string key;
    const char* text;
  } cases[] = {
      {"/P:0000C0A1B2C3", Key({0, 0, 0xC0, 0xA1, 0xB2, 0xC3}), "0000C0A1B2C3"},
      {"/p=0000c0a1b2c3", Key({0, 0, 0xC0, 0xA1, 0xB2, 0xC3}), "0000C0A1B2C3"},
      {"/P0000C0A1B2C3", Key({0, 0x0C, 0x0A, 0x1B, 0x2C, 0x30}), "000C0A1B2C3"},
      {"/P:12", Key({0x12, 0, 0, 0, 0, 0}), "12"},
      {"/P:00001B2G4X5Z", Key({0, 0, 0x1B, 0x20, 0x40, 0x50}), "00001B2G4X5Z"},
      {"/P:0000C0A1B2C3FFFF", Key({0, 0, 0xC0, 0xA1, 0xB2, 0xC3}), "0000C0A1B2C3"},
      {"X /P:0000C0A1B2C3", Key({0, 0, 0xC0, 0xA1, 0xB2, 0xC3}), "0000C0A1B2C3"},
      {"X Y /P:0000C0A1B2C3", "", "unchanged"},
      {"/P:", "", "unchanged"},
      {"/Q:0000C0A1B2C3", "", "unchanged"},
      {"/P:1 /P:2", Key({0x10, 0, 0, 0, 0, 0, 0x20, 0, 0, 0, 0, 0}), "2"},
  };
  for (const auto& c : cases) {
    AnalysisParameters p;
    // "old" must be gone even when no "/P" word is found, because the key is always cleared;
    // traceText changes only for a "/P" word.
    p.traceKey = "old";
    p.traceText = "unchanged";
    ReadTraceOption(SplitCommandLine(c.tail), p);
    EXPECT_EQ(p.traceKey, c.key) << c.tail;
    EXPECT_EQ(p.traceText, c.text) << c.tail;
  }
}

}  // namespace
}  // namespace orvane

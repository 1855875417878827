/*
 * Checks the name shortening case by case, and checks that CheckOutputFile neither empties an
 * existing report nor leaves a new file or a link target behind. The file tests first make a
 * ScratchDirectory and then use bare relative names.
 */
#include "frontend/output_name.h"

#include <gtest/gtest.h>

#include "support/scratch_directory.h"

namespace orvane {
namespace {

// ".csv" has its dot at position 1 and is kept whole. "a.b.c.d" keeps three characters after its
// first dot. "averyverylongname." gives 8 characters, the dot and an empty extension.
TEST(OutputNameTest, ShortensByTheEightDotThreeRules) {
  const struct {
    const char* typed;
    const char* kept;
  } cases[] = {
      {"report.text", "report.tex"},
      {"averyverylongname.txt", "averyver.txt"},
      {"abcdefghijklmnop", "abcdefghijkl"},
      {"abcdefgh.txt", "abcdefgh.txt"},
      {".csv", ".csv"},
      {"abcdefghi.csv", "abcdefgh.csv"},  // first "." at 10: cut to 8
      {"a.b.c.d", "a.b.c"},
      {"Mixed.Case", "Mixed.Cas"},
      {"averyverylongname.", "averyver."},
      {"x", "x"},
  };
  for (const auto& c : cases) EXPECT_EQ(ShortenOutputName(c.typed), c.kept) << c.typed;
}

// A dot in a directory, as in "re.ports", is left alone. A last component with no dot keeps 12
// characters. "dir/" has an empty last component, which stays empty.
TEST(OutputNameTest, NameRulesApplyToTheLastComponentOnly) {
  const struct {
    const char* typed;
    const char* kept;
  } cases[] = {
      {"reports/march-report.csv", "reports/march-re.csv"},
      {"out\\report-march.csv", "out\\report-m.csv"},
      {"./re.ports/x.csv", "./re.ports/x.csv"},
      {"/tmp/averyverylongname", "/tmp/averyverylon"},
      {"C:\\DATA\\ABCDEFGHI.CSV", "C:\\DATA\\ABCDEFGH.CSV"},
      {"dir/", "dir/"},
  };
  for (const auto& c : cases) EXPECT_EQ(DosOutputName(c.typed), c.kept) << c.typed;
}

TEST(OutputNameTest, TheTestOpensWithoutEmptying) {
  ScratchDirectory scratch;
  WriteWholeFile("PC.CSV", "older report");
  EXPECT_EQ(CheckOutputFile("PC.CSV"), OutputFileCheck::kWritable);
  // The file still holds its text, so the check did not truncate it.
  EXPECT_EQ(ReadWholeFile("PC.CSV"), "older report");
  EXPECT_EQ(CheckOutputFile("NEW.TXT"), OutputFileCheck::kWritable);
  // The probe for a new name leaves nothing under that name.
  EXPECT_FALSE(std::filesystem::exists("NEW.TXT"));  // a new name is not created
  std::filesystem::create_directory("DIR");
  // "DIR" and "DIR/" are not regular files. "PC.CSV/REPORT.TXT" fails lstat with an error other
  // than a missing name. "MISSING/REPORT.TXT" has no directory to probe in. "" is refused before
  // any call.
  for (const char* path : {"DIR", "DIR/", "PC.CSV/REPORT.TXT", "MISSING/REPORT.TXT", ""}) {
    EXPECT_EQ(CheckOutputFile(path), OutputFileCheck::kCannotOpen) << path;
  }
}

// A report name that is a symbolic link is refused whatever it points at; a dangling one
// must not create its target.
TEST(OutputNameTest, ASymbolicLinkIsRefused) {
  ScratchDirectory scratch;
  WriteWholeFile("mine.txt", "the user's file");
  std::filesystem::create_symlink("mine.txt", "LINK.CSV");
  std::filesystem::create_symlink("gone.txt", "DANGLE.CSV");
  EXPECT_EQ(CheckOutputFile("LINK.CSV"), OutputFileCheck::kSymbolicLink);
  EXPECT_EQ(CheckOutputFile("DANGLE.CSV"), OutputFileCheck::kSymbolicLink);
  // lstat sees the link and returns before any open, so the dangling target is never created.
  EXPECT_FALSE(std::filesystem::exists("gone.txt"));
  EXPECT_EQ(ReadWholeFile("mine.txt"), "the user's file");
}

}  // namespace
}  // namespace orvane

/*
 * Tests the name rules with a table, and the directory checks against a scratch directory under
 * the temp path. It confirms that IsDirectory leaves the current directory where it was while
 * ChangeToDirectory moves it.
 */
#include "ui/file_names.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace orvane {
namespace {

// The cases sit on each side of the 8 and 3 limits, cover each refused character, and include
// bytes above 127, which stay legal.
TEST(IsLegalFileNameTest, Table) {
  struct Case {
    const char* name;
    bool legal;
  } cases[] = {
      {"JAN96.DAT", true},  {"*.DAT", true},         {"??????.*", true},       {"ABCDEFGH", true},
      {"ABCDEFGHI", false}, {"ABCDEFGH.TXT", true},  {"ABCDEFGHI.TXT", false}, {"A.DATA", false},
      {"A.B.C", true},      {".DAT", true},          {"A B.DAT", false},       {"", false},
      {"A:B", false},       {"A\\B", false},         {"A/B", false},           {"A;B", false},
      {"A,B", false},       {"A\"B", false},         {"A+B", false},           {"A=B", false},
      {"A[B]", false},      {"A|B", false},          {"A<B", false},           {"A>B", false},
      {"A\tB", false},      {"\xe9T\xe9.DAT", true},
  };
  for (const Case& c : cases) EXPECT_EQ(IsLegalFileName(c.name), c.legal) << c.name;
}

TEST(IsDirectoryTest, ChecksWithoutMovingAndDropsATrailingBackslash) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("isdir" + std::to_string(getpid()));
  fs::create_directories(dir / "Data");
  { std::ofstream(dir / "file.dat") << "x"; }
  const fs::path before = fs::current_path();
  // The typed text uses "\" and "DATA" while the directory is "Data", so the check goes through
  // ResolveDosPath's mapping; the trailing "\" must be gone afterwards.
  std::string path = dir.string() + "\\DATA\\";
  EXPECT_TRUE(IsDirectory(&path));
  EXPECT_EQ(path, dir.string() + "\\DATA");
  // A root of exactly three characters keeps its backslash.
  path = "C:\\";
  EXPECT_TRUE(IsDirectory(&path));
  EXPECT_EQ(path, "C:\\");
  for (std::string other :
       {dir.string() + "/file.dat", dir.string() + "/none", std::string(""), std::string("D:\\")}) {
    EXPECT_FALSE(IsDirectory(&other)) << other;
  }
  // None of the IsDirectory calls above may have moved the current directory.
  EXPECT_EQ(fs::current_path(), before);
  // The "c:" prefix selects drive C before the rest of the path is entered.
  EXPECT_TRUE(ChangeToDirectory("c:" + dir.string() + "/data"));
  EXPECT_EQ(fs::current_path(), dir / "Data");
  EXPECT_FALSE(ChangeToDirectory("nowhere"));
  // Moves back out before removing the scratch directory.
  fs::current_path(before);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace orvane

/*
 * Checks case-blind wildcard matching, and path resolution in a directory made under the temporary
 * directory and named by process id.
 */
#include "platform/dos_path.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace orvane {
namespace {

TEST(DosPatternTest, MatchesWithoutRegardToCase) {
  struct Case {
    const char* name;
    const char* pattern;
    bool matches;
  } cases[] = {
      {"jan96.dat", "*.DAT", true},   {"JAN96.DAT", "*.dat", true}, {"readme", "*.*", true},
      {"a.dat", "?.DAT", true},       {"ab.dat", "?.DAT", false},   {"a.data", "*.DAT", false},
      {"net.dat  ", "NET.DAT", true}, {"x", "*", true},             {"abc", "a*c*", true},
  };
  for (const Case& c : cases) EXPECT_EQ(MatchesDosPattern(c.name, c.pattern), c.matches) << c.name;
}

TEST(DosPathTest, ResolvesComponentsWithoutRegardToCase) {
  const auto dir = std::filesystem::temp_directory_path() / ("dospath" + std::to_string(getpid()));
  std::filesystem::create_directories(dir / "Data");
  std::ofstream(dir / "Data" / "jan96.dat") << "x";
  std::string path;
  // Backslashes, the wrong case and trailing spaces all resolve to the real Data/jan96.dat.
  EXPECT_TRUE(ResolveDosPath(dir.string() + "\\DATA\\JAN96.DAT  ", &path));
  EXPECT_EQ(path, (dir / "Data" / "jan96.dat").string());
  // "C:" is dropped and the absolute path that follows it stays absolute.
  EXPECT_TRUE(ResolveDosPath("C:" + dir.string() + "/data/Jan96.Dat", &path));
  EXPECT_FALSE(ResolveDosPath(dir.string() + "/DATA/NEW.TXT", &path));
  // With the last component missing, the path is the resolved part followed by the name as typed.
  EXPECT_EQ(path, (dir / "Data" / "NEW.TXT").string());
  // Drive D is refused.
  EXPECT_FALSE(ResolveDosPath("D:\\X.DAT", &path));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace orvane

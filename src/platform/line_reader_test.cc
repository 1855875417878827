#include "platform/line_reader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <vector>

#include "support/scratch_directory.h"

namespace orvane {
namespace {

// Every answer of the reader for the file, a too long line shown as "<long>".
std::vector<std::string> AllLines(const std::string& path) {
  LineReader reader;
  std::string error, line;
  EXPECT_TRUE(OpenLineReader(reader, path, &error)) << error;
  std::vector<std::string> lines;
  for (LineKind kind; (kind = NextLine(reader, &line)) != LineKind::kEnd;) {
    lines.push_back(kind == LineKind::kTooLong ? "<long>" : line);
  }
  EXPECT_EQ(reader.error, "");
  CloseLineReader(reader);
  return lines;
}

TEST(LineReaderTest, LinesUpToTheLimitAreKeptLongerOnesLeftOut) {
  ScratchDirectory scratch;
  const std::string full(kLongestLine, 'x'), over(kLongestLine + 1, 'y');
  const std::string huge(300000, 'z');  // across several chunks
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"", {}},
      {"a\nb", {"a", "b"}},                 // the last line needs no line feed
      {"a\n\nb\n", {"a", "", "b"}},         // an empty line is a line; nothing after the end
      {"a\r\nb\r", {"a\r", "b\r"}},         // carriage returns are the caller's
      {full + "\n" + full + "\r\nend", {full, full + "\r", "end"}},
      {over + "\nafter\n", {"<long>", "after"}},
      {over + "\r\n" + full, {"<long>", full}},
      {full + "\r", {"<long>"}},            // a last line's CR counts as content
      {"a\n" + huge + "\nb\n" + huge, {"a", "<long>", "b", "<long>"}},
  };
  for (const Case& c : cases) {
    WriteWholeFile("lines", c.bytes);
    EXPECT_EQ(AllLines("lines"), c.lines) << c.bytes.size();
  }
}

// A pipe nobody writes to would hold an ordinary open forever; a directory or device is no
// text file.
TEST(LineReaderTest, OnlyRegularFilesAreOpenedAndNothingWaits) {
  ScratchDirectory scratch;
  ASSERT_EQ(::mkfifo("fifo", 0600), 0);
  ::mkdir("dir", 0700);
  LineReader reader;
  std::string error;
  for (const char* path : {"fifo", "dir", "/dev/zero"}) {
    EXPECT_FALSE(OpenLineReader(reader, path, &error)) << path;
    EXPECT_EQ(error, "not a regular file");
  }
  EXPECT_FALSE(OpenLineReader(reader, "missing", &error));
  EXPECT_NE(error, "");
}

}  // namespace
}  // namespace orvane

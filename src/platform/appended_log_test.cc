/*
 * Tests that a run's section reaches the log only when it is closed, whole and after what was
 * already there, that a log another run creates meanwhile is appended to, and that links,
 * directories and pipes are refused without leaving a temporary behind. Add runs one whole open,
 * write and close cycle.
 */
#include "platform/appended_log.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "support/scratch_directory.h"

namespace orvane {
namespace {

// One complete run against the log at path, false when either opening or closing fails.
bool Add(const std::string& path, const std::string& section) {
  AppendedLog log;
  std::string error;
  if (!OpenAppendedLog(log, path, &error)) return false;
  WriteOut(log.section, section);
  return CloseAppendedLog(log);
}

size_t EntriesIn(const std::filesystem::path& directory) {
  size_t count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(directory)) ++count;
  return count;
}

TEST(AppendedLogTest, SectionIsAddedWholeAndOnlyAtTheEnd) {
  ScratchDirectory scratch;
  AppendedLog log;
  std::string error;
  ASSERT_TRUE(OpenAppendedLog(log, "trace.log", &error)) << error;
  WriteOut(log.section, "first run\r\n");
  // The section is still being collected and the directory shows no entry for it, so the count
  // stays 0 until the close.
  EXPECT_EQ(EntriesIn("."), 0u);  // nothing to see before the end
  ASSERT_TRUE(CloseAppendedLog(log)) << log.section.error;
  EXPECT_TRUE(Add("trace.log", "second run\r\n"));
  EXPECT_EQ(ReadWholeFile("trace.log"), "first run\r\nsecond run\r\n");
  // After two runs only trace.log is left: no run leaves its collecting file behind.
  EXPECT_EQ(EntriesIn("."), 1u);

  // A log that another run creates while this one collects is appended to, not replaced.
  ASSERT_TRUE(OpenAppendedLog(log, "new.log", &error));
  WriteOut(log.section, "late");
  // The log was missing when this run opened, so the close finds the name taken and appends to
  // "early " instead of linking its section in place.
  WriteWholeFile("new.log", "early ");
  ASSERT_TRUE(CloseAppendedLog(log));
  EXPECT_EQ(ReadWholeFile("new.log"), "early late");
}

TEST(AppendedLogTest, NoLinkDirectoryOrPipeIsWrittenTo) {
  ScratchDirectory scratch;
  WriteWholeFile("mine", "the user's file");
  std::filesystem::create_symlink("mine", "linked.log");
  std::filesystem::create_symlink("gone", "dangling.log");
  std::filesystem::create_directory("dir.log");
  ASSERT_EQ(::mkfifo("pipe.log", 0600), 0);
  // lstat sees each of these as something other than a regular file, so each open fails before
  // anything is written.
  for (const char* path : {"linked.log", "dangling.log", "dir.log", "pipe.log"}) {
    EXPECT_FALSE(Add(path, "section")) << path;
  }
  EXPECT_EQ(ReadWholeFile("mine"), "the user's file");
  // The dangling link's target must not be created through it.
  EXPECT_FALSE(std::filesystem::exists("gone"));
  // Five entries: mine, the two links, the directory and the pipe.
  EXPECT_EQ(EntriesIn("."), 5u);  // no temporary left
}

}  // namespace
}  // namespace orvane

#include "platform/output_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "support/scratch_directory.h"

namespace orvane {
namespace {

// Shortening must reach the bytes still buffered, and later writes must go on at the cut
// rather than past a hole at the old end.
TEST(OutputFileTest, ShortenCutsBufferedBytesAndWritingGoesOnFromTheCut) {
  ScratchDirectory scratch;
  for (OutputMode mode : {OutputMode::kReplace, OutputMode::kAppend, OutputMode::kAtomic}) {
    WriteWholeFile("out", "old contents");
    if (mode == OutputMode::kAppend) WriteWholeFile("out", "");
    OutputFile file;
    ASSERT_TRUE(OpenOutput(file, "out", mode));
    WriteOut(file, "hello world");
    EXPECT_TRUE(ShortenOutput(file, 5));
    WriteOut(file, "!!");
    if (mode == OutputMode::kAtomic) {
      EXPECT_EQ(ReadWholeFile("out"), "old contents");  // not published before the close
    }
    EXPECT_TRUE(CloseOutput(file)) << file.error;
    EXPECT_EQ(ReadWholeFile("out"), "hello!!") << static_cast<int>(mode);
  }
  OutputFile closed;
  EXPECT_FALSE(ShortenOutput(closed, 0));
}

}  // namespace
}  // namespace orvane

namespace orvane {
namespace {

bool HasTemporaries() {
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    if (entry.path().filename().string().starts_with(kTemporaryPrefix)) return true;
  }
  return false;
}

mode_t ModeOf(const char* path) {
  struct stat info{};
  ::lstat(path, &info);
  return info.st_mode & 07777;
}

// The replacing file keeps the permission bits (and owner and group, where the user may
// give them) of the one it replaces; a new one gets 0666 less the umask.
TEST(OutputFileTest, ReplacedFileKeepsItsModeOwnerAndGroup) {
  ScratchDirectory scratch;
  const mode_t mask = ::umask(022);
  WriteWholeFile("private", "old");
  ::chmod("private", 0600);
  const bool root = ::geteuid() == 0;
  if (root) {
    ASSERT_EQ(::chown("private", 65534, 65534), 0);
  }
  for (const char* name : {"private", "new"}) {
    OutputFile file;
    ASSERT_TRUE(OpenOutput(file, name, OutputMode::kAtomic));
    EXPECT_FALSE(HasTemporaries());  // an unnamed file while it is written
    WriteOut(file, "new");
    ASSERT_TRUE(CloseOutput(file)) << file.error;
  }
  ::umask(mask);
  EXPECT_EQ(ModeOf("private"), 0600u);
  EXPECT_EQ(ModeOf("new"), 0644u);
  struct stat info{};
  ::stat("private", &info);
  if (root) {
    EXPECT_EQ(info.st_uid, 65534u);
  }
  EXPECT_EQ(ReadWholeFile("private"), "new");
}

TEST(OutputFileTest, NothingIsWrittenThroughASymbolicLink) {
  ScratchDirectory scratch;
  WriteWholeFile("precious", "keep me");
  for (OutputMode mode : {OutputMode::kReplace, OutputMode::kAppend, OutputMode::kAtomic}) {
    ::unlink("out");
    ASSERT_EQ(::symlink("precious", "out"), 0);
    ::symlink("missing", "dangling");
    OutputFile file;
    const bool opened = OpenOutput(file, "out", mode);
    EXPECT_EQ(opened, mode == OutputMode::kAtomic);
    EXPECT_FALSE(OpenOutput(file, "dangling", mode) && mode != OutputMode::kAtomic);
    AbandonOutput(file);
    if (opened) {
      OpenOutput(file, "out", mode);
      WriteOut(file, "report");
      EXPECT_TRUE(CloseOutput(file));
      EXPECT_EQ(ReadWholeFile("out"), "report");  // the link itself was replaced
      EXPECT_FALSE(std::filesystem::is_symlink("out"));
    }
    EXPECT_EQ(ReadWholeFile("precious"), "keep me");
    EXPECT_FALSE(std::filesystem::exists("missing"));
  }
}

// A temporary is removed by a later run only when its run has ended and nobody holds its
// lock: never one that is still being written.
TEST(OutputFileTest, OnlyTemporariesOfEndedRunsAreRemoved) {
  ScratchDirectory scratch;
  const pid_t ended = ::fork();
  if (ended == 0) ::_exit(0);
  ::waitpid(ended, nullptr, 0);
  const std::string prefix = kTemporaryPrefix;
  const std::string stale = prefix + std::to_string(ended) + "-abcdef";
  const std::string living = prefix + std::to_string(::getpid()) + "-abcdef";
  const std::string locked = prefix + std::to_string(ended) + "-locked";
  const std::string oldStyle = prefix + "Xy12z9";
  for (const std::string& name : {stale, living, locked, oldStyle}) WriteWholeFile(name, "x");
  const int lock = ::open(locked.c_str(), O_RDONLY);
  ASSERT_EQ(::flock(lock, LOCK_EX), 0);

  OutputFile file;
  ASSERT_TRUE(OpenOutput(file, "report", OutputMode::kAtomic));
  EXPECT_FALSE(std::filesystem::exists(stale));
  EXPECT_FALSE(std::filesystem::exists(oldStyle));
  EXPECT_TRUE(std::filesystem::exists(living));
  EXPECT_TRUE(std::filesystem::exists(locked));
  AbandonOutput(file);
  ::close(lock);
}

}  // namespace
}  // namespace orvane

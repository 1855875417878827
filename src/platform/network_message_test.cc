/*
 * Tests the send handling using fake send shell scripts put first on PATH. It checks each outcome
 * and its warning, and that the arguments arrive as three separate words. It checks that a child
 * left running by send is ended with it at the limit, and which ORVANE_SEND_SECONDS values take
 * effect.
 */
#include "platform/network_message.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

#include "support/scratch_directory.h"

namespace orvane {
namespace {

// A send of the test's own on PATH, in place of the network's.
class SendTest : public ::testing::Test {
 protected:
  // Prepends the scratch directory to PATH so posix_spawnp finds the fake send before any other;
  // TearDown restores the old value.
  void SetUp() override {
    const char* path = std::getenv("PATH");
    oldPath_ = path ? path : "";
    ::setenv("PATH", (scratch_.path().string() + ":" + oldPath_).c_str(), 1);
  }
  void TearDown() override { ::setenv("PATH", oldPath_.c_str(), 1); }
  void FakeSend(const std::string& body) {
    WriteWholeFile("send", "#!/bin/sh\n" + body + "\n");
    ::chmod("send", 0755);
  }

  ScratchDirectory scratch_;
  std::string oldPath_;
};

// Whether the process is gone or a zombie that nobody has reaped yet.
bool Ended(pid_t pid) {
  for (int tries = 0; tries < 100; ++tries) {
    const std::string stat = ReadWholeFile("/proc/" + std::to_string(pid) + "/stat");
    const size_t close = stat.rfind(')');
    if (close == std::string::npos || stat.compare(close, 3, ") Z") == 0) return true;
    ::usleep(10000);
  }
  return false;
}

TEST_F(SendTest, OutcomeOfEverySendIsTold) {
  struct Case {
    std::string body;  // empty: no send at all
    SendOutcome outcome;
    std::string problem;
  };
  const Case cases[] = {
      {"printf '%s|' \"$@\" > args", SendOutcome::kSent, ""},
      {"exit 3", SendOutcome::kFailed, "send failed with exit status 3"},
      {"kill -TERM $$", SendOutcome::kFailed, "send failed with exit status 143"},
      // send and a child it left behind are both ended at the limit
      {"sleep 30 & echo $! > child; sleep 30", SendOutcome::kTimedOut,
       "send ran over its time limit of 1 s"},
      {"", SendOutcome::kMissing, "send not found"},
  };
  for (const Case& c : cases) {
    ::unlink("send");
    // An empty body leaves no send in the scratch directory, giving kMissing.
    if (!c.body.empty()) FakeSend(c.body);
    const auto start = std::chrono::steady_clock::now();
    const SendResult result = SendCompletionMessage("SUPERVISOR", 1);
    // Every case, even the one that sleeps 30 s, must end well inside 10 s under the 1 s limit.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_EQ(result.outcome, c.outcome) << c.body;
    EXPECT_EQ(SendProblem(result), c.problem);
  }
  // Only the first case writes args; printf puts a bar after each argument.
  EXPECT_EQ(ReadWholeFile("args"), "Stavrik completed.|to|SUPERVISOR|");
  const pid_t child = std::atoi(ReadWholeFile("child").c_str());
  ASSERT_GT(child, 0);
  EXPECT_TRUE(Ended(child));
}

TEST_F(SendTest, TheLimitCanOnlyBeShortened) {
  const std::pair<const char*, int> cases[] = {
      {"", 60}, {"5", 5}, {"1", 1}, {"60", 60}, {"61", 60}, {"0", 60}, {"-3", 60}, {"5s", 60}};
  for (const auto& [text, seconds] : cases) {
    ::setenv("ORVANE_SEND_SECONDS", text, 1);
    EXPECT_EQ(SendTimeLimit(), seconds) << text;
  }
  ::unsetenv("ORVANE_SEND_SECONDS");
  EXPECT_EQ(SendTimeLimit(), 60);
}

}  // namespace
}  // namespace orvane

/*
 * Tests ProgressLine by giving it the write end of a pipe and reading back every byte it wrote.
 * One test checks the line shown with the last report's counts and ended by Finish. The other
 * checks that nothing is written before a pass starts, and that a started pass with no reports
 * shows the count 0.
 */
#include "orvane/progress_line.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

namespace orvane {
namespace {

// What the line wrote, read back from a pipe.
struct Pipe {
  int fds[2];
  Pipe() {
    // The read end is made non-blocking so Written stops on an empty pipe instead of waiting for
    // more output.
    EXPECT_EQ(::pipe(fds), 0);
    ::fcntl(fds[0], F_SETFL, O_NONBLOCK);
  }
  ~Pipe() {
    ::close(fds[0]);
    ::close(fds[1]);
  }
  // Reads until read returns 0 or fails with nothing left in the pipe, and returns all text seen
  // so far.
  std::string Written() {
    std::string text;
    char buffer[256];
    ssize_t n;
    while ((n = ::read(fds[0], buffer, sizeof buffer)) > 0) text.append(buffer, n);
    return text;
  }
};

TEST(ProgressLineTest, ShowsTheCountsOfTheLastReportAndEndsTheLine) {
  Pipe pipe;
  ProgressLine line(pipe.fds[1]);
  line.PassStarted(true, "12:00:00");
  // The expected text shows the first three values as the total, matched and entity counts.
  line.PassProgress(PassCounts{1234567, 89, 12, "04/03/96 08:00:00"});
  EXPECT_FALSE(line.StopRequested());
  line.Finish();
  EXPECT_EQ(pipe.Written(), "\rrecords 1234567 (total)  89 (matched) Users: 12\x1b[K\n");
}

TEST(ProgressLineTest, BeforeTheFirstReportTheCountIsZero) {
  Pipe pipe;
  ProgressLine line(pipe.fds[1]);
  line.SkippingRecords();  // nothing before the pass starts
  line.Finish();
  EXPECT_EQ(pipe.Written(), "");
  // The earlier Written call drained the pipe, so the next expectation sees only this object's
  // output.
  ProgressLine started(pipe.fds[1]);
  started.PassStarted(false, "12:00:00");
  started.SkippingRecords();
  started.Finish();
  // Without a report the line keeps its trailing space after the counting word.
  EXPECT_EQ(pipe.Written(), "\rrecords 0 PCs: \x1b[K\n");
}

}  // namespace
}  // namespace orvane

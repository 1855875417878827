// orvane: the analysis engine without a screen, for scripts, cron jobs and tests.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "orvane/orvane_cli.h"

namespace {

// A standard stream that was closed gets /dev/null, so that no report, log or source file
// opened later takes its number and receives the program's messages. Standard output gets
// it read-only: printing then fails and is reported instead of vanishing.
void KeepStandardStreamsTaken() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    const int opened = ::open("/dev/null", fd == 1 ? O_RDONLY : O_RDWR);
    if (opened >= 0 && opened != fd) {
      ::dup2(opened, fd);
      ::close(opened);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  KeepStandardStreamsTaken();
  // A file-size limit must fail a write, not kill the program mid-report.
  std::signal(SIGXFSZ, SIG_IGN);
  int status = orvane::RunOrvane(std::vector<std::string>(argv + 1, argv + argc));
  // What was printed must have arrived: a full disk or a closed pipe is a failure too.
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::fprintf(stderr, "orvane: cannot write the standard output: %s\n", std::strerror(errno));
    if (status == 0) status = 1;
  }
  return status;
}

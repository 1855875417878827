// orvane: the analysis engine without a screen, for scripts, cron jobs and tests.
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "app/orvane_cli.h"

int main(int argc, char** argv) {
  // A file-size limit must fail a write, not kill the program mid-report.
  std::signal(SIGXFSZ, SIG_IGN);
  return orvane::RunOrvane(std::vector<std::string>(argv + 1, argv + argc));
}

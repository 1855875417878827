// stavrik: the interactive analyser on an 80 x 25 terminal screen.
#include <csignal>
#include <cstdio>
#include <string>

#include "platform/settings.h"
#include "platform/terminal_text.h"
#include "stavrik/run_sequence.h"

int main(int argc, char** argv) {
  // A report or log that reaches the file size limit fails its write instead of ending
  // the program with the terminal still taken over.
  std::signal(SIGXFSZ, SIG_IGN);
  orvane::Settings settings;
  std::string error;
  if (!orvane::ReadSettings(&settings, &error)) {
    orvane::PrintMessage(stderr, "stavrik: " + error);
    return 2;
  }
  std::string tail;
  for (int i = 1; i < argc; ++i) tail += (i > 1 ? " " : "") + std::string(argv[i]);
  return orvane::RunStavrik(settings, tail);
}

// A console backend for the batch command: no keys, and the analysis counters that the
// progress display draws into the screen model echoed as one line on a terminal.
#pragma once

#include <string>

#include "ui/console_backend.h"

namespace orvane {

class ProgressBackend : public ConsoleBackend {
 public:
  explicit ProgressBackend(int fd) : fd_(fd) {}
  // Rewrites the line "records analysed, matched, entities" taken from the progress rows.
  void Show(const ScreenModel& screen) override;
  int ReadKeyByte(bool) override { return -1; }
  void Bell() override {}
  // Ends the progress line, when one was shown.
  void Finish();

 private:
  int fd_;
  std::string shown_;
};

}  // namespace orvane

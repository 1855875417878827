// The progress of `orvane report` on a terminal: one line on stderr, rewritten in place,
// "records N (total)  M (matched) PCs: E", shown at most 60 times a second.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "analysis/analysis_status.h"

namespace orvane {

class ProgressLine : public AnalysisStatus {
 public:
  explicit ProgressLine(int fd) : fd_(fd) {}
  // The line begins with the count 0 and the word for what is counted.
  void PassStarted(bool byUser, std::string_view timeOfDay) override;
  // The line moves on every 20 records, as stavrik's counters do.
  int ProgressInterval() const override { return 20; }
  // Keeps the numbers; the line is made from them only when it is shown.
  void PassProgress(const PassCounts& counts) override;
  // Shows the line (there are no keys): the pass asks after each report.
  bool StopRequested() override;
  void SkippingRecords() override;
  // Ends the progress line, when one was shown.
  void Finish();

 private:
  // Rewrites the line when it changed, unless it was shown less than 1/60 s ago.
  void Show();

  int fd_;
  bool started_ = false;
  bool reported_ = false;  // counts were reported: before that the line shows the count 0
  int64_t analysed_ = 0, matched_ = 0;
  int entities_ = 0;
  std::string counted_;  // "PCs:" or "Users:"
  std::string shown_;
  std::chrono::steady_clock::time_point lastShown_{};
};

}  // namespace orvane

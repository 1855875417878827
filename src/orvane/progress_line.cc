/*
 * Draws the analysis pass's progress as one line on a terminal. PassStarted and PassProgress only
 * store the counting word and the latest counts. StopRequested and SkippingRecords, which the pass
 * calls, draw the line through Show, which redraws at most once per interval and only when the
 * text changed. Finish ends the line with a newline, but only if something was drawn.
 */
#include "orvane/progress_line.h"

#include <unistd.h>

namespace orvane {

namespace {

// 1000 / 60 is integer division, so the interval is 16 ms.
constexpr auto kShowInterval = std::chrono::milliseconds(1000 / 60);

// Loops because write may take only part of the text, and gives up silently at the first error or
// zero-length write.
void WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n <= 0) return;
    done += static_cast<size_t>(n);
  }
}

}  // namespace

void ProgressLine::PassStarted(bool byUser, std::string_view) {
  started_ = true;
  reported_ = false;
  counted_ = byUser ? "Users:" : "PCs:";
}

void ProgressLine::PassProgress(const PassCounts& counts) {
  reported_ = true;
  analysed_ = counts.recordsAnalysed;
  matched_ = counts.recordsMatched;
  entities_ = counts.entities;
}

bool ProgressLine::StopRequested() {
  Show();
  return false;
}

void ProgressLine::SkippingRecords() { Show(); }

void ProgressLine::Show() {
  const auto now = std::chrono::steady_clock::now();
  // The interval is checked and lastShown_ moved before started_ is tested, so a call before the
  // pass starts still uses up the interval.
  if (now - lastShown_ < kShowInterval) return;
  lastShown_ = now;
  if (!started_) return;
  const std::string line =
      reported_ ? "records " + std::to_string(analysed_) + " (total)  " +
                      std::to_string(matched_) + " (matched) " + counted_ + " " +
                      std::to_string(entities_)
                : "records 0 " + counted_ + " ";
  if (line == shown_) return;
  // "\r" returns to the start of the line and the ANSI sequence "\x1b[K" erases what an earlier,
  // longer line left to its right.
  WriteAll(fd_, "\r" + line + "\x1b[K");
  shown_ = line;
}

void ProgressLine::Finish() {
  // A ProgressLine that never drew anything writes nothing here, not even the newline.
  if (!shown_.empty()) WriteAll(fd_, "\n");
  shown_.clear();
}

}  // namespace orvane

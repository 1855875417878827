/*
 * Echoes the analysis counters as one line on a terminal: Show reads the counts from row 17 and
 * two fields from row 18 of the screen model as trimmed text, rewrites the line in place only when
 * that text changes, and Finish ends the line with a newline.
 */
#include "ui/console_progress.h"

#include <unistd.h>

namespace orvane {

namespace {

std::string RowText(const ScreenModel& screen, int row, int from, int to) {
  std::string text;
  for (int column = from; column <= to; ++column) {
    text += static_cast<char>(screen.At(row, column).character);
  }
  const size_t first = text.find_first_not_of(' ');
  const size_t last = text.find_last_not_of(' ');
  // All spaces give an empty string; otherwise the text runs from the first to the last non-space
  // character, so "  12 " becomes "12".
  return first == std::string::npos ? "" : text.substr(first, last - first + 1);
}

void WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    // An error or a zero-length write drops the rest of the text rather than retrying.
    if (n <= 0) return;
    done += static_cast<size_t>(n);
  }
}

}  // namespace

void ProgressBackend::Show(const ScreenModel& screen) {
  const std::string counts = RowText(screen, 17, 44, 80);
  if (counts.empty()) return;
  const std::string line = "records " + counts + " " +
                           RowText(screen, 18, 38, 43) + " " + RowText(screen, 18, 44, 80);
  if (line == shown_) return;
  // The carriage return goes back to the start of the line, and ESC [K erases whatever a longer
  // earlier line left after the new one.
  WriteAll(fd_, "\r" + line + "\x1b[K");
  shown_ = line;
}

void ProgressBackend::Finish() {
  if (!shown_.empty()) WriteAll(fd_, "\n");
  shown_.clear();
}

}  // namespace orvane

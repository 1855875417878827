/*
 * Draws the analysis progress on the parameter screen as the AnalysisStatus that the pass and the
 * report call back into. PassStarted lays out the fixed text of the progress, key and match rows.
 * PassProgress then writes only the changing numbers over that text at fixed columns and moves a
 * highlighted pair of letters along the title. The only state kept between calls is the title
 * position.
 */
#include "stavrik/progress_panel.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "calendar/number_reading.h"
#include "records/event_format.h"
#include "ui/console.h"
#include "ui/help_viewer.h"

namespace orvane {

namespace {

// Attributes of the moving title letter: yellow, then red, on blue.
constexpr uint8_t kTitleLetterAttribute = 0x1E;
constexpr uint8_t kNextTitleLetterAttribute = 0x14;

// Recolours one title letter in place. Positions outside 1..length are ignored, so PassProgress
// can draw one past the last letter without a check. The length and the column are computed on
// first use and kept.
void DrawTitleLetter(Console& console, int position, uint8_t attribute) {
  static const int kLength = static_cast<int>(std::strlen(kProgramTitle));
  static const int kColumn = TitleColumn();
  if (position < 1 || position > kLength) return;
  WriteText(console, kTitleRow, kColumn + position - 1,
            std::string_view(kProgramTitle + position - 1, 1), attribute);
}

// A short text put together in place without allocating: the refresh runs every 20
// records.
struct ShortText {
  char bytes[64];
  size_t size = 0;
  template <size_t N>
  void Append(const char (&literal)[N]) {
    std::memcpy(bytes + size, literal, N - 1);
    size += N - 1;
  }
  // The number text of a count: a space, or "-" when negative, then the digits.
  void AppendCount(int64_t count) {
    // A positive count gets a leading space, so 1234 gives " 1234" and -5 gives "-5". The
    // magnitude is taken in unsigned arithmetic, so the most negative int64 still converts.
    bytes[size++] = count < 0 ? '-' : ' ';
    const uint64_t magnitude = count < 0 ? 0 - static_cast<uint64_t>(count) : count;
    size = static_cast<size_t>(std::to_chars(bytes + size, bytes + sizeof bytes, magnitude).ptr -
                               bytes);
  }
  std::string_view View() const { return std::string_view(bytes, size); }
};

// The time of the last event, month first.
void DrawLastEventTime(Console& console, std::string_view eventTime) {
  // A day-first time of 17 characters is reordered without allocating: "18/03/96 10:15:00" becomes
  // "03/18/96 10:15:00". Any other length goes through MonthFirst instead.
  if (eventTime.size() != 17) {
    WriteText(console, kMatchRow, 17, MonthFirst(std::string(eventTime)), kPanelAttribute);
    return;
  }
  char text[17];
  std::memcpy(text, eventTime.data() + 3, 2);
  text[2] = '/';
  std::memcpy(text + 3, eventTime.data(), 2);
  text[5] = '/';
  std::memcpy(text + 6, eventTime.data() + 6, 11);
  WriteText(console, kMatchRow, 17, std::string_view(text, sizeof text), kPanelAttribute);
}

bool IsStopKey(const std::string& key) {
  return key == "S" || key == "s" || key == "\x1b" || key == "\x03";
}

// The report's progress line on row 20.
void ShowReportStep(Console& console, std::string_view text) {
  MoveCursor(console, kPromptRow, 1);
  ClearToEndOfLine(console);
  PrintText(console, text);
}

}  // namespace

int TitleColumn() {
  const int length = static_cast<int>(std::strlen(kProgramTitle));
  // With the six letters of "Orvane", (80 - 6) / 2 gives column 37; for an odd length the half
  // column is rounded to even.
  return static_cast<int>(RoundHalfEven((80 - length) / 2.0));
}

void ProgressPanel::PassStarted(bool byUser, std::string_view timeOfDay) {
  SetColor(console_, 7, 1);
  ClearRow(console_, kPromptRow);
  ClearRow(console_, kKeyLineRow);
  // With an eight-character time this prefix fills columns 1 to 44, so the 0 lands on column 45.
  // PassProgress later starts writing at column 44 with a space, and its digits cover that 0.
  WriteText(console_, kProgressRow, 1,
            " Started search\xC5" + std::string(timeOfDay) + "  Records analysed: 0",
            kPanelAttribute);
  MoveCursor(console_, kPromptRow, 1);
  SetCursorVisible(console_, false);
  ClearToEndOfLine(console_);
  WriteText(console_, kKeyLineRow, 1, "S:Stop analysis  F1:Help", kKeyLineAttribute);
  SetColor(console_, 7, 1);
  // The label ends at column 43, so the entity count starts at 44. The 21 blanks hold the
  // 17-character event time written from column 17.
  WriteText(
      console_, kMatchRow, 1,
      std::string("  Match reached\xC5") + std::string(21, ' ') + (byUser ? "Users:" : "  PCs:"),
      kPanelAttribute);
}

void ProgressPanel::PassProgress(const PassCounts& c) {
  const int length = static_cast<int>(std::strlen(kProgramTitle));
  // The position wraps to 1 on the first call (0) and after the last letter. Each call paints the
  // current letter and then the next one, so the pair moves one place per refresh.
  if (titlePosition_ == 0 || titlePosition_ == length + 1) titlePosition_ = 1;
  DrawTitleLetter(console_, titlePosition_, kTitleLetterAttribute);
  ++titlePosition_;
  DrawTitleLetter(console_, titlePosition_, kNextTitleLetterAttribute);
  ShortText counts;
  counts.AppendCount(c.recordsAnalysed);
  counts.Append(" (total) ");
  counts.AppendCount(c.recordsMatched);
  counts.Append(" (matched) ");
  WriteText(console_, kProgressRow, 44, counts.View(), kPanelAttribute);
  DrawLastEventTime(console_, c.lastEventTime);
  ShortText entries;
  entries.AppendCount(c.entities);
  WriteText(console_, kMatchRow, 44, entries.View(), kPanelAttribute);
}

bool ProgressPanel::StopRequested() {
  const std::string key = ReadKeyNoWait(console_);
  if (key.empty()) return false;
  // A stop clears the prompt and key lines before answering, so "S:Stop analysis" does not stay
  // up.
  if (IsStopKey(key)) {
    SetColor(console_, 7, 1);
    ClearRow(console_, kPromptRow);
    ClearRow(console_, kKeyLineRow);
    return true;
  }
  // Apart from the help key, any other key is consumed and ignored.
  if (key == std::string("\0;", 2)) ShowHelp(console_, 11);
  return false;
}

void ProgressPanel::SkippingRecords() { FlushScreen(console_); }

void ProgressPanel::SourceFileRead(int n) {
  WriteText(console_, SourceFileRow(n), 5, "  PROCESSED", kProcessedAttribute);
  SetColor(console_, 7, 1);
}

void ProgressPanel::PairingEvents() {
  // The label of the trace line (its first 15 cells) blanked in the panel colour.
  static constexpr Cell kBlank{' ', kPanelAttribute};
  // The cells are written straight into the screen model, not through WriteText.
  std::fill_n(&console_.screen.At(kTraceRow, 1), 15, kBlank);
}

void ProgressPanel::TracedSessionClosed() { Beep(console_); }

void ProgressPanel::ReadingAliasFile(std::string_view name) {
  ShowReportStep(console_, "Parsing alias file " + std::string(name) + "...");
}

void ProgressPanel::FormattingReport() { ShowReportStep(console_, "Formatting analysis report..."); }

// The row count is unused; each call prints one dot.
void ProgressPanel::RowsWritten(int64_t) { PrintText(console_, "."); }

void ProgressPanel::SummaryPartWritten() { PrintText(console_, ".."); }

void ProgressPanel::ReportClosed() { ClearRow(console_, kPromptRow); }

}  // namespace orvane

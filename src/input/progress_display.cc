/*
 * Draws the progress panel of an analysis run on the console. StartProgressDisplay writes the
 * fixed labels once. UpdateProgressDisplay, called at each refresh, moves a marked letter along
 * the program title, fills in the record counts, the last event time and the table's entry count,
 * and then polls the keyboard without waiting. All changing state lives in the AnalysisRun it is
 * given. A stop key clears the panel's key rows, keeps the latest event date and makes the update
 * return true, which ends the run.
 */
#include "input/progress_display.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "calendar/date_keeping.h"
#include "calendar/number_reading.h"
#include "input/event_format.h"
#include "ui/console.h"

namespace orvane {

namespace {

constexpr uint8_t kPanelAttribute = 0x17;

void DrawTitleLetter(Console& console, int position, int foreground) {
  const int length = static_cast<int>(std::strlen(kProgramTitle));
  // Positions outside the title draw nothing. This lets the caller step one past the last letter
  // without a check.
  if (position < 1 || position > length) return;
  WriteText(console, 2, TitleColumn() + position - 1,
            std::string_view(kProgramTitle + position - 1, 1), ColorAttribute(foreground, 1));
}

// A short text put together without allocating: the refresh runs every 20 records.
struct ShortText {
  char bytes[64];
  size_t size = 0;
  void Append(std::string_view part) {
    // Text beyond the 64 bytes is dropped without notice.
    const size_t count = std::min(part.size(), sizeof bytes - size);
    std::copy_n(part.data(), count, bytes + size);
    size += count;
  }
  // The number text of a count: a space, or "-" when negative, then the digits.
  void AppendCount(int64_t count) {
    char digits[24];
    // The digits come from the magnitude and the sign is added separately. -42 gives "-42" and 42
    // gives " 42", so both take the same width.
    const auto end = std::to_chars(digits, digits + sizeof digits, count < 0 ? -count : count);
    Append(count < 0 ? "-" : " ");
    Append(std::string_view(digits, static_cast<size_t>(end.ptr - digits)));
  }
  std::string_view View() const { return std::string_view(bytes, size); }
};

// The time of the last event, month first.
void DrawLastEventTime(Console& console, const std::string& eventTime) {
  // A time of unusual length goes through MonthFirst, which allocates. The usual 17 characters are
  // rearranged in place, so "05/03/96 10:20:30" is shown as "03/05/96 10:20:30".
  if (eventTime.size() != 17) {
    WriteText(console, 18, 17, MonthFirst(eventTime), kPanelAttribute);
    return;
  }
  ShortText text;
  text.Append(std::string_view(eventTime).substr(3, 2));
  text.Append("/");
  text.Append(std::string_view(eventTime).substr(0, 2));
  text.Append("/");
  text.Append(std::string_view(eventTime).substr(6));
  WriteText(console, 18, 17, text.View(), kPanelAttribute);
}

// Rows 20 and 22 hold the cursor line and the key hints that StartProgressDisplay wrote. Clearing
// them marks the analysis as stopped.
void StopAnalysis(Console& console, AnalysisRun& run) {
  SetColor(console, 7, 1);
  ClearRow(console, 20);
  ClearRow(console, 22);
  KeepLatestDate(run.lastEventTime, run.latestEventDate);
}

}  // namespace

int TitleColumn() {
  const int length = static_cast<int>(std::strlen(kProgramTitle));
  // Centres the title in 80 columns, rounding half to even. A length of 11 gives 34.5, which
  // rounds to 34. A length of 13 gives 33.5, which also rounds to 34.
  return static_cast<int>(RoundHalfEven((80 - length) / 2.0));
}

void StartProgressDisplay(Console& console, bool byUser, const std::string& timeOfDay) {
  WriteText(console, kProgressRow, 1,
            " Started search\xC5" + timeOfDay + "  Records analysed: 0", kPanelAttribute);
  MoveCursor(console, 20, 1);
  SetCursorVisible(console, false);
  ClearToEndOfLine(console);
  WriteText(console, 22, 1, "S:Stop analysis  F1:Help", ColorAttribute(4, 7));
  SetColor(console, 7, 1);
  // Counting columns from 1: the label takes columns 1-16 and the 21 spaces cover 17-37, where the
  // 17-character event time is later drawn. "Users:" and "  PCs:" both take 38-43, so the entry
  // count at column 44 lines up either way.
  WriteText(console, 18, 1,
            std::string("  Match reached\xC5") + std::string(21, ' ') + (byUser ? "Users:" : "  PCs:"),
            kPanelAttribute);
}

bool UpdateProgressDisplay(Console& console, AnalysisRun& run) {
  const int length = static_cast<int>(std::strlen(kProgramTitle));
  // A new run (position 0), or a run whose mark has passed the last letter, starts again at letter
  // 1. With a 10-letter title, position 11 returns to 1.
  if (run.titlePosition == 0 || run.titlePosition == length + 1) run.titlePosition = 1;
  // The current letter is redrawn with foreground 14 and the next with 4, so a single marked
  // letter moves one step per refresh.
  DrawTitleLetter(console, run.titlePosition, 14);
  ++run.titlePosition;
  DrawTitleLetter(console, run.titlePosition, 4);
  ShortText counts;
  counts.AppendCount(run.recordsAnalysed);
  counts.Append(" (total) ");
  counts.AppendCount(run.recordsMatched);
  counts.Append(" (matched) ");
  WriteText(console, kProgressRow, 44, counts.View(), kPanelAttribute);
  DrawLastEventTime(console, run.lastEventTime);
  ShortText entries;
  entries.AppendCount(EntryCount(run.table));
  WriteText(console, 18, 44, entries.View(), kPanelAttribute);

  const std::string key = ReadKeyNoWait(console);
  if (key.empty()) return false;
  // S, s, escape and Ctrl-C all stop the run. Any other key, or no key, lets it go on.
  if (key == "S" || key == "s" || key == "\x1b" || key == "\x03") {
    StopAnalysis(console, run);
    return true;
  }
  // This two-byte key opens help only when a handler is set, and analysis then continues.
  if (key == std::string("\0;", 2) && run.showHelp != nullptr) run.showHelp(console, 11);
  return false;
}

}  // namespace orvane

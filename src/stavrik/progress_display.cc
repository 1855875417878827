/*
 * Draws and refreshes the progress area while an analysis pass runs. StartProgressDisplay lays out
 * rows 17, 18, 20 and 22 once. UpdateProgressDisplay is then called repeatedly with the
 * AnalysisRun, whose titlePosition, counts, lastEventTime and table carry state between calls.
 * Each update steps a coloured letter along the title and rewrites the counts, the last event time
 * and the table's entry count. It then polls the keyboard without waiting. It returns true only
 * when a stop key was read, after StopAnalysis has cleared the prompt and key lines.
 */
#include "stavrik/progress_display.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "calendar/date_keeping.h"
#include "calendar/number_reading.h"
#include "records/event_format.h"
#include "ui/console.h"

namespace orvane {

namespace {

constexpr uint8_t kPanelAttribute = 0x17;

// Attributes of the moving title letter: yellow, then red, on blue.
constexpr uint8_t kTitleLetterAttribute = 0x1E;
constexpr uint8_t kNextTitleLetterAttribute = 0x14;

// Positions outside 1 to the title length are ignored, so the red letter drawn one past the end
// does nothing. kLength and kColumn are computed once and kept in statics.
void DrawTitleLetter(Console& console, int position, uint8_t attribute) {
  static const int kLength = static_cast<int>(std::strlen(kProgramTitle));
  static const int kColumn = TitleColumn();
  if (position < 1 || position > kLength) return;
  WriteText(console, 2, kColumn + position - 1, std::string_view(kProgramTitle + position - 1, 1),
            attribute);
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
    bytes[size++] = count < 0 ? '-' : ' ';
    // Negated in unsigned arithmetic, which gives the magnitude even for the most negative
    // int64_t: -42 gives "-42", and 7 gives " 7".
    const uint64_t magnitude = count < 0 ? 0 - static_cast<uint64_t>(count) : count;
    // to_chars returns the end of the digits; size becomes its offset from bytes.
    size = static_cast<size_t>(std::to_chars(bytes + size, bytes + sizeof bytes, magnitude).ptr -
                               bytes);
  }
  std::string_view View() const { return std::string_view(bytes, size); }
};

// The time of the last event, month first.
void DrawLastEventTime(Console& console, const std::string& eventTime) {
  // Only a 17-character time is reordered here; any other length goes through MonthFirst.
  if (eventTime.size() != 17) {
    WriteText(console, 18, 17, MonthFirst(eventTime), kPanelAttribute);
    return;
  }
  // Swaps the first two fields and copies the rest: "04/03/96 10:15:00" becomes "03/04/96
  // 10:15:00".
  char text[17];
  std::memcpy(text, eventTime.data() + 3, 2);
  text[2] = '/';
  std::memcpy(text + 3, eventTime.data(), 2);
  text[5] = '/';
  std::memcpy(text + 6, eventTime.data() + 6, 11);
  WriteText(console, 18, 17, std::string_view(text, sizeof text), kPanelAttribute);
}

void StopAnalysis(Console& console, AnalysisRun& run) {
  SetColor(console, 7, 1);
  ClearRow(console, 20);
  ClearRow(console, 22);
  // Hands the last event time and latestEventDate of the run to KeepLatestDate as the pass stops.
  KeepLatestDate(run.lastEventTime, run.latestEventDate);
}

}  // namespace

// Centres the title on an 80-column row, rounding a half column to even: a 23-character title
// gives 28.5, shown at column 28.
int TitleColumn() {
  const int length = static_cast<int>(std::strlen(kProgramTitle));
  return static_cast<int>(RoundHalfEven((80 - length) / 2.0));
}

void StartProgressDisplay(Console& console, bool byUser, const std::string& timeOfDay) {
  WriteText(console, kProgressRow, 1, " Started search\xC5" + timeOfDay + "  Records analysed: 0",
            kPanelAttribute);
  MoveCursor(console, 20, 1);
  SetCursorVisible(console, false);
  ClearToEndOfLine(console);
  WriteText(console, 22, 1, "S:Stop analysis  F1:Help", ColorAttribute(4, 7));
  SetColor(console, 7, 1);
  // "  Match reached" and its divider fill columns 1 to 16, the 21 spaces leave columns 17 to 37
  // for the time DrawLastEventTime writes, and the label ends at column 43 before the count at
  // column 44.
  WriteText(
      console, 18, 1,
      std::string("  Match reached\xC5") + std::string(21, ' ') + (byUser ? "Users:" : "  PCs:"),
      kPanelAttribute);
}

bool UpdateProgressDisplay(Console& console, AnalysisRun& run) {
  const int length = static_cast<int>(std::strlen(kProgramTitle));
  // Wraps to the first letter both on the first call (0) and after the last letter has been
  // reached.
  if (run.titlePosition == 0 || run.titlePosition == length + 1) run.titlePosition = 1;
  // The current letter turns yellow and the next one red; on the next call the red one becomes
  // yellow in turn.
  DrawTitleLetter(console, run.titlePosition, kTitleLetterAttribute);
  ++run.titlePosition;
  DrawTitleLetter(console, run.titlePosition, kNextTitleLetterAttribute);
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

  // Returns at once when no key is waiting, so the pass goes on without blocking.
  const std::string key = ReadKeyNoWait(console);
  if (key.empty()) return false;
  // S in either case, Esc or Ctrl-C stops the pass.
  if (key == "S" || key == "s" || key == "\x1b" || key == "\x03") {
    StopAnalysis(console, run);
    return true;
  }
  // Shows help topic 11 only when run.showHelp is set; the pass then continues with false.
  if (key == std::string("\0;", 2) && run.showHelp != nullptr) run.showHelp(console, 11);
  return false;
}

}  // namespace orvane

#include "input/progress_display.h"

#include <cstring>

#include "calendar/date_keeping.h"
#include "calendar/number_reading.h"
#include "input/event_format.h"
#include "platform/number_text.h"
#include "ui/console.h"

namespace orvane {

namespace {

constexpr uint8_t kPanelAttribute = 0x17;

void DrawTitleLetter(Console& console, int position, int foreground) {
  const int length = static_cast<int>(std::strlen(kProgramTitle));
  if (position < 1 || position > length) return;
  WriteText(console, 2, TitleColumn() + position - 1,
            std::string_view(kProgramTitle + position - 1, 1), ColorAttribute(foreground, 1));
}

void StopAnalysis(Console& console, AnalysisRun& run) {
  SetColor(console, 7, 1);
  ClearRow(console, 20);
  ClearRow(console, 22);
  KeepLatestDate(run.lastEventTime, run.latestEventDate);
}

}  // namespace

int TitleColumn() {
  const int length = static_cast<int>(std::strlen(kProgramTitle));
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
  WriteText(console, 18, 1,
            std::string("  Match reached\xC5") + std::string(21, ' ') + (byUser ? "Users:" : "  PCs:"),
            kPanelAttribute);
}

bool UpdateProgressDisplay(Console& console, AnalysisRun& run) {
  const int length = static_cast<int>(std::strlen(kProgramTitle));
  if (run.titlePosition == 0 || run.titlePosition == length + 1) run.titlePosition = 1;
  DrawTitleLetter(console, run.titlePosition, 14);
  ++run.titlePosition;
  DrawTitleLetter(console, run.titlePosition, 4);
  WriteText(console, kProgressRow, 44,
            NumberText(run.recordsAnalysed) + " (total) " + NumberText(run.recordsMatched) +
                " (matched) ",
            kPanelAttribute);
  WriteText(console, 18, 17, MonthFirst(run.lastEventTime), kPanelAttribute);
  WriteText(console, 18, 44, NumberText(int64_t{EntryCount(run.table)}), kPanelAttribute);

  const std::string key = ReadKeyNoWait(console);
  if (key.empty()) return false;
  if (key == "S" || key == "s" || key == "\x1b" || key == "\x03") {
    StopAnalysis(console, run);
    return true;
  }
  if (key == std::string("\0;", 2) && run.showHelp != nullptr) run.showHelp(console, 11);
  return false;
}

}  // namespace orvane

// The parameter dialogue: one question at a time on the prompt line, each accepted answer
// recorded as a line of the summary panel (labels right-aligned in columns 1-15, "┼" on
// the divider in column 16, values from column 17).
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "analysis/analysis_run.h"
#include "calendar/calendar.h"
#include "frontend/command_line.h"
#include "stavrik/panel_layout.h"
#include "ui/console.h"

namespace orvane {


struct Dialogue {
  Console& console;
  AnalysisRun& run;  // the parameters it fills, the table it empties, latestEventDate
  CommandWords commandWords;
  bool netWareAttached = false;
  std::function<CalendarDate()> today;  // asked afresh wherever today's date is needed
  int panelRow = kFirstPanelRow;        // next free row of the summary panel
  std::string defaultStartDate;         // earliest first-record date of the source files
};

// Asks every question of one cycle, in order, and fills the parameters. False when the
// user pressed End at a prompt: the caller leaves the program.
bool RunDialogueCycle(Dialogue& dialogue);

// Writes a panel line at panelRow, column 1, and moves panelRow on.
void WritePanelLine(Dialogue& dialogue, std::string_view text);

}  // namespace orvane

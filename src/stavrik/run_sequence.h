// The run from start to exit: start-up checks, the title screen, dialogue cycles until the
// parameters are confirmed, the analysis pass, the period adjustment, the report, the
// completion message and the exit path.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/analysis_run.h"
#include "frontend/command_line.h"
#include "platform/settings.h"
#include "ui/console.h"

namespace orvane {

struct RunContext {
  Console& console;
  Settings settings;
  CommandWords commandWords;
  std::function<CalendarDate()> today;     // today's date, asked afresh each time
  std::function<std::string()> timeOfDay;  // "hh:mm:ss", the start of the analysis
  AnalysisRun analysis;
  std::vector<std::string> farewell;  // lines to print once the terminal is given back
};

// Runs everything after the installation-directory check on the console. Every end of
// the run gives exit status 0: a refused start-up check, End at a prompt, a log that
// cannot be opened, a report that cannot be written, and the normal end.
int RunSequence(RunContext& run);

// The exit path: "Hit any key to EXIT", the store released, the screen cleared white on
// black.
void ExitProgram(Console& console, ExtendedStore& store);

// The whole program on the terminal: the installation-directory check (its message on
// standard output, status 0), the terminal taken over (refused: message on standard
// error, status 1), the run, and the terminal given back.
int RunStavrik(const Settings& settings, std::string_view commandTail);

}  // namespace orvane

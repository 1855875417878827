// The counters of the analysis on the parameter screen, the letter that runs along the
// title, and the keys that stop the analysis (S, s, Esc, Ctrl+C) or show help (F1).
#pragma once

#include <string>

#include "analysis/analysis_run.h"

namespace orvane {

struct Console;

inline constexpr int kProgressRow = 17;

// Draws the fixed lines: start time, the count 0, the key line, the match line.
void StartProgressDisplay(Console& console, bool byUser, const std::string& timeOfDay);
// Refreshes counters and title letter and reads one key; true when the user stops the
// analysis (the boot log is then closed by the caller's stop handling).
bool UpdateProgressDisplay(Console& console, AnalysisRun& run);

// The program title on row 2 and its first column.
inline constexpr const char* kProgramTitle = "Orvane";
int TitleColumn();

}  // namespace orvane

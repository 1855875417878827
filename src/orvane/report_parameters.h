// The options of `orvane report` read into the parameters of one analysis: each value by
// the strict reading of its rule, each default as the dialogue takes it, in the dialogue's
// order (the trace address, the log and alias directories, each source in turn, the merge
// method, layout and format, the output file, start date, end date, working days, prime
// start, prime end).
#pragma once

#include <string>

#include "analysis/analysis_run.h"
#include "calendar/calendar.h"
#include "orvane/report_options.h"

namespace orvane {

// Fills run.parameters (and run.latestEventDate) from the options. False at the first
// value refused, with one line naming the option and its value, or the file, and why:
// "--start 13/01/96: Invalid date - please use format mm/dd/yy", "--by pcs: expected pc or
// user", "MISSING.DAT: File cannot be opened (or has zero length)".
bool GatherReportParameters(const ReportOptions& options, const CalendarDate& today,
                            AnalysisRun& run, std::string* refusal);

// The same for the listings beyond the report (sessions, usage), which take the report's
// options but read their own format and write their own file: every step but those two.
bool GatherListingParameters(const ReportOptions& options, const CalendarDate& today,
                             AnalysisRun& run, std::string* refusal);

// Notes which alias files the run will read: PCALIAS.VLT and USRALIAS.VLT when present.
void NoteAliasFiles(AnalysisParameters& parameters);

}  // namespace orvane

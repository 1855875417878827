// What a pass that ran to its end leaves the user to know, though nothing failed: a period
// in which no record was analysed (the report is then all zeros), and logins of stations
// or users left out because the table already held its 2500 entries. Both front ends show
// these texts; the run's result stands.
#pragma once

#include <string>
#include <vector>

#include "analysis/analysis_run.h"

namespace orvane {

// "no record of the period was analysed"; "the table is full: N logins of further stations
// were left out" (users, by user).
std::vector<std::string> PassWarnings(const AnalysisRun& run);

}  // namespace orvane

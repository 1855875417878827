// The analysis pass: reads every source file record by record, skips implausible records,
// selects the events of the period and hands them to session pairing, writing boot.log
// and, for a traced station, trace.log on the way.
#pragma once

#include <string>
#include <vector>

#include "analysis/analysis_run.h"
#include "analysis/analysis_status.h"

namespace orvane {

enum class PassOutcome {
  kCompleted,       // every file read (or the user stopped the pass)
  kBootLogFailed,   // boot.log could not be created: nothing analysed
  kTraceLogFailed,  // trace.log could not be opened or its header written
};

struct PassReport {
  PassOutcome outcome = PassOutcome::kCompleted;
  // Problems that did not stop the pass: a source file that could no longer be opened or
  // read, write errors on boot.log or trace.log.
  std::vector<std::string> warnings;
};

inline constexpr const char* kBootLogName = "boot.log";

// Runs the pass over run.parameters.sourceFiles into run.table, reporting its progress to
// the status and stopping when it asks. timeOfDay is the start time ("hh:mm:ss").
PassReport AnalyseSourceFiles(AnalysisStatus& status, AnalysisRun& run,
                              const std::string& timeOfDay);

}  // namespace orvane

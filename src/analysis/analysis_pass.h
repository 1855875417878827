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
  // boot.log is no regular file (a link, a directory, ...) or no file can be made beside
  // it: nothing analysed, an older boot.log kept
  kBootLogFailed,
  // trace.log is no regular file or cannot be added to: nothing analysed
  kTraceLogFailed,
};

struct PassReport {
  PassOutcome outcome = PassOutcome::kCompleted;
  // Problems that did not stop the pass: a source file that could no longer be opened or
  // read, boot.log that could not be written or put in place, a trace section that could
  // not be added to trace.log.
  std::vector<std::string> warnings;
};

inline constexpr const char* kBootLogName = "boot.log";

// Runs the pass over run.parameters.sourceFiles into run.table, reporting its progress to
// the status and stopping when it asks. timeOfDay is the start time ("hh:mm:ss").
PassReport AnalyseSourceFiles(AnalysisStatus& status, AnalysisRun& run,
                              const std::string& timeOfDay);

}  // namespace orvane

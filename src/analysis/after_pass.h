// What the run does between the analysis pass and the report: the period's start moves to
// the first data, the period can be shortened to the data analysed, and the utilisation
// deciles are counted.
#pragma once

#include <string>

#include "analysis/analysis_run.h"

namespace orvane {

// The start date becomes the earliest first-record date when that is the later date.
void MoveStartToFirstData(AnalysisRun& run);
// Days from the start date to the last analysed date (latestEventDate), both included.
float DataDays(const AnalysisRun& run);
// Shortens totalDays to dataDays when that is less, and recounts the working days.
void AdjustPeriodToData(AnalysisRun& run, float dataDays);
// "Periods adjusted to match data.  Total: 31 Prime: 23 "
std::string AdjustmentText(const AnalysisParameters& parameters);
void CountDeciles(AnalysisRun& run);

}  // namespace orvane

// The figures of the report, worked out in one place for every form the report takes:
// each row's utilisation, the running totals and the averages per day.
#pragma once

#include <cstdint>

#include "analysis/analysis_parameters.h"

namespace orvane {

// Minutes of the whole period and of its prime time, in single precision.
struct ReportPeriods {
  float periodMinutes = 0;
  float primePeriodMinutes = 0;
};
ReportPeriods PeriodsOf(const AnalysisParameters& parameters);

// A row's utilisation of a period: capped at 100. False (the report's "n/a") when the
// period is not positive.
bool RowUtilisation(int32_t minutes, float periodMinutes, float* percentage);

// Summed in 64 bits: 2500 entities of up to 2^31 - 1 minutes each never wrap.
struct RunningTotals {
  int64_t entityCount = 0;
  int64_t nonZeroCount = 0;     // rows with total minutes above 0
  int64_t sumTotalMinutes = 0;  // of the rows with total minutes above 0
  int64_t sumPrimeMinutes = 0;  // of the rows with prime minutes above 0
};
void AddRow(RunningTotals& totals, int32_t totalMinutes, int32_t primeMinutes);

// Average minutes per day: the per-entity average rounded, then divided by days, rounded.
int64_t AveragePerDay(int64_t sum, int64_t count, float days);

}  // namespace orvane

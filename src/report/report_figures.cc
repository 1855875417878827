/*
 * Works out the report's figures: PeriodsOf gives the two period lengths once per report,
 * RowUtilisation and AddRow handle each row in turn, and AveragePerDay turns the finished totals
 * into the closing averages.
 */
#include "report/report_figures.h"

#include "analysis/summary_counts.h"
#include "calendar/number_reading.h"
#include "calendar/time_of_day.h"

namespace orvane {

ReportPeriods PeriodsOf(const AnalysisParameters& p) {
  // Eight days give 8 × 1440 = 11520 minutes; five working days of 08:00 to 16:30 give 5 × 510 =
  // 2550.
  return ReportPeriods{p.totalDays * 1440,
                       p.workingDays * PrimeDayMinutes(p.primeStart, p.primeEnd)};
}

bool RowUtilisation(int32_t minutes, float periodMinutes, float* percentage) {
  // Written as a negated test so that a NaN period is refused along with zero and negative ones.
  if (!(periodMinutes > 0)) return false;
  *percentage = Utilisation(minutes, periodMinutes);
  if (*percentage > 100) *percentage = 100;
  return true;
}

void AddRow(RunningTotals& totals, int32_t totalMinutes, int32_t primeMinutes) {
  ++totals.entityCount;
  if (totalMinutes > 0) {
    totals.sumTotalMinutes += totalMinutes;
    ++totals.nonZeroCount;
  }
  if (primeMinutes > 0) totals.sumPrimeMinutes += primeMinutes;
}

int64_t AveragePerDay(int64_t sum, int64_t count, float days) {
  // Rounds twice: 12553 over 2 rows is 6276.5, rounded to 6276, and that over 8 days is 784.5,
  // rounded to 784.
  const int64_t average =
      count > 0 ? RoundHalfEven(static_cast<float>(sum) / static_cast<float>(count)) : 0;
  return days > 0 ? RoundHalfEven(static_cast<float>(average) / days) : 0;
}

}  // namespace orvane

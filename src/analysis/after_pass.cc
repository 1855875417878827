/*
 * Run between the pass and the report, in this order: the start moves to the first data, DataDays
 * measures from that start, AdjustPeriodToData may shorten totalDays and recount workingDays, and
 * CountDeciles reads both, so it comes last.
 */
#include "analysis/after_pass.h"

#include "calendar/calendar.h"
#include "platform/number_text.h"
#include "records/event_format.h"

namespace orvane {

void MoveStartToFirstData(AnalysisRun& run) {
  AnalysisParameters& p = run.parameters;
  // Empty when the pass kept no first-record date; the start then stays as given.
  if (run.earliestFirstDate.empty()) return;
  if (CompareDates(ReadMonthFirstDate(run.earliestFirstDate), ReadMonthFirstDate(p.startDate)) > 0) {
    p.startDate = run.earliestFirstDate;
  }
}

float DataDays(const AnalysisRun& run) {
  const std::string lastDataDate = DayFirst(run.latestEventDate);
  return PeriodDays(run.parameters.startDate, lastDataDate);
}

void AdjustPeriodToData(AnalysisRun& run, float dataDays) {
  AnalysisParameters& p = run.parameters;
  // Only shortens; the working days are recounted even when totalDays stays.
  if (dataDays < p.totalDays) p.totalDays = dataDays;
  WorkingDays(p.totalDays, p.startDate, &p.workingDays);
}

std::string AdjustmentText(const AnalysisParameters& p) {
  return "Periods adjusted to match data.  Total:" + PlainNumber(p.totalDays) + "Prime:" +
         PlainNumber(p.workingDays);
}

void CountDeciles(AnalysisRun& run) {
  const AnalysisParameters& p = run.parameters;
  CountUtilisationDeciles(run.deciles, run.table, p.workingDays, p.totalDays, p.primeStart,
                          p.primeEnd);
}

}  // namespace orvane

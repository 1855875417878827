/*
 * Walks the entity table in its linked order, fetching each record into the table's buffer to read
 * its key and minutes. Each record becomes a row with its utilisations and alias, and is added to
 * the running totals. The averages follow from those totals once every row is in.
 */
#include "export/report_content.h"

#include "records/event_format.h"
#include "report/run_aliases.h"
#include "export/entity_names.h"

namespace orvane {

namespace {

constexpr const char* kBandLabels[9] = {"<30 min",     ">=30min, <1hr", ">=1hr, <2hr",
                                        ">=2hr, <4hr", ">=4hr, <6hr",   ">=6hr, <8hr",
                                        ">=8hr, <10hr", ">=10hr, <12hr", ">=12hr"};

std::string WithoutPadding(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace

ReportContent GatherReportContent(const ReportInputs& in, std::string* warning) {
  const AnalysisParameters& p = *in.parameters;
  ReportContent c;
  c.periods = PeriodsOf(p);
  c.periodEnd = MonthFirst(in.latestEventDate, 8);
  EntityTable& table = *in.table;
  AliasTable aliases;
  const bool haveAliases =
      RunAliasFileName(p) != nullptr &&
      LoadRunAliases(p, table, aliases, "the report shows no alias names", warning);
  // A table whose nextEntry is at most 1 yields no rows: n starts at 0 and the loop never runs.
  for (int n = table.nextEntry > 1 ? table.firstEntry : 0; n != 0; n = table.slots[n].next) {
    FetchEntry(table, n);
    ReportContentRow row;
    row.keyText = EntityKeyText(RecordKey(table.buffer), p.layout.byUser);
    row.totalMinutes = RecordTotalMinutes(table.buffer);
    row.primeMinutes = RecordPrimeMinutes(table.buffer);
    // A false result from RowUtilisation is kept as hasUtilisation, which the forms show as "n/a"
    // or null.
    row.hasUtilisation =
        RowUtilisation(row.totalMinutes, c.periods.periodMinutes, &row.utilisation);
    row.hasPrimeUtilisation =
        RowUtilisation(row.primeMinutes, c.periods.primePeriodMinutes, &row.primeUtilisation);
    if (haveAliases) {
      row.alias = WithoutPadding(LookUpAlias(aliases, row.keyText, AliasKeyWidth(p)));
    }
    AddRow(c.totals, row.totalMinutes, row.primeMinutes);
    c.rows.push_back(std::move(row));
  }
  c.averagePerDay = AveragePerDay(c.totals.sumTotalMinutes, c.totals.nonZeroCount, p.totalDays);
  // The prime average is computed in every case, but flagged for showing only with positive
  // working days.
  c.hasPrimeAverage = p.workingDays > 0;
  c.primeAveragePerDay =
      AveragePerDay(c.totals.sumPrimeMinutes, c.totals.nonZeroCount, p.workingDays);
  return c;
}

// Decile 1 gives "0-10%" and decile 10 gives "90-100%".
std::string DecileLabel(int decile) {
  return std::to_string(10 * decile - 10) + "-" + std::to_string(10 * decile) + "%";
}

std::string SessionBandLabel(int band) { return kBandLabels[band - 1]; }

}  // namespace orvane

// The report's content gathered for the forms that are not lines of text (a JSON document,
// a web page): the header's parameters, each row with its alias and utilisations, the
// totals, the averages and the summary bands, every figure as the report computes it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "report/report_figures.h"
#include "report/report_writer.h"

namespace orvane {

struct ReportContentRow {
  std::string alias;    // without its padding; empty when there is none
  std::string keyText;  // "00001B0A3C11" by PC station, "0000012A" by user
  int32_t totalMinutes = 0;
  int32_t primeMinutes = 0;
  bool hasUtilisation = false;  // false: the report's "n/a"
  float utilisation = 0;
  bool hasPrimeUtilisation = false;
  float primeUtilisation = 0;
};

struct ReportContent {
  ReportPeriods periods;
  std::string periodEnd;  // mm/dd/yy, as the header shows it
  std::vector<ReportContentRow> rows;  // in key order
  RunningTotals totals;
  int64_t averagePerDay = 0;
  bool hasPrimeAverage = false;  // the report shows it only with working days
  int64_t primeAveragePerDay = 0;
};

// Reads the table in key order and the run's alias file. A file that cannot be read leaves
// the aliases empty and a warning.
ReportContent GatherReportContent(const ReportInputs& inputs, std::string* warning);

// The band labels of the summary: "0-10%" ... "90-100%"; "<30 min" ... ">=12hr".
std::string DecileLabel(int decile);
std::string SessionBandLabel(int band);

}  // namespace orvane

// The report file: header, one row per station or user in key order, totals, averages and
// the summary of results, as plain text or comma-separated values.
#pragma once

#include <string>

#include "analysis/analysis_parameters.h"
#include "analysis/analysis_status.h"
#include "analysis/entity_table.h"
#include "analysis/summary_counts.h"

namespace orvane {

struct ReportInputs {
  const AnalysisParameters* parameters = nullptr;  // layout, alias flags, names, dates, days
  std::string latestEventDate;                     // dd/mm/yy: the period end shown
  EntityTable* table = nullptr;
  const UtilisationDeciles* deciles = nullptr;
  const SessionLengthBands* bands = nullptr;
  AnalysisStatus* status = nullptr;  // told of the report's progress, when given
};

// Writes the whole report to a file beside the target and puts it in place only when
// complete; an older report of the name is left intact on failure. False with a message
// when the report could not be written. An alias file that cannot be read leaves the names
// blank and a warning.
bool WriteReport(const ReportInputs& inputs, std::string* error, std::string* warning);

}  // namespace orvane

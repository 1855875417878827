// The report as one JSON document, for scripts: the run's parameters, every row with its
// alias, the totals, the averages per day and the summary bands. Numbers are JSON numbers
// as the report computes them, not rounded for show (a single-precision figure by the
// shortest decimal that reads back as it); a utilisation the report shows as "n/a" (no
// positive period) is null.
#pragma once

#include <string>

#include "export/report_content.h"
#include "platform/output_file.h"

namespace orvane {

// The document's text, ended by a line feed.
std::string ReportJsonText(const ReportInputs& inputs, const ReportContent& content);

// Writes it to the run's report file, replaced whole when complete; false with a message
// when it could not be written.
bool WriteReportJson(const ReportInputs& inputs, std::string* error, std::string* warning);

// Writes text to the run's report file the same way.
bool WriteReportFile(const AnalysisParameters& parameters, const std::string& text,
                     std::string* error);

}  // namespace orvane

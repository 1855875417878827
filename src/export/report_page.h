// The report as one self-contained web page, for people: the report's header and table,
// and charts drawn as inline SVG — the population in the utilisation bands (whole period and
// prime time), the sessions in the length bands, connected minutes and peak connections per
// day, and connected minutes per hour of the week as a heat map. Nothing is fetched: no
// scripts, fonts or images from elsewhere. Colours are of the Okabe-Ito palette, and every
// figure drawn is also in the page's text (each bar's and cell's title), so the page reads
// in print, without colour and by a program.
#pragma once

#include <string>
#include <vector>

#include "export/report_content.h"
#include "export/usage_table.h"

namespace orvane {

struct PageUsage {
  std::vector<UsageRow> days;         // per day
  std::vector<UsageRow> hoursOfWeek;  // the 168 hours of the week
};

std::string ReportPageText(const ReportInputs& inputs, const ReportContent& content,
                           const PageUsage& usage);

// Writes the page to the run's report file, replaced whole when complete; false with a
// message when it could not be written.
bool WriteReportPage(const ReportInputs& inputs, const PageUsage& usage, std::string* error,
                     std::string* warning);

}  // namespace orvane

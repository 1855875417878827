// The summary of results at the end of the report: the population in ten utilisation bands
// (whole period and prime time) and all sessions in nine length bands.
#pragma once

#include <string_view>

#include "analysis/analysis_status.h"
#include "analysis/summary_counts.h"
#include "platform/output_file.h"

namespace orvane {

// Appends the section to the open report with quote mark q and separator s, telling the
// status (when one is given) as each of its three parts is written.
void WriteResultsSummary(OutputFile& report, std::string_view q, std::string_view s,
                         const UtilisationDeciles& deciles, const SessionLengthBands& bands,
                         AnalysisStatus* status);

}  // namespace orvane

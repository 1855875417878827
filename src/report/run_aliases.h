// The alias file of a run: PCALIAS.VLT when it is laid out by PC station, USRALIAS.VLT by
// user, read when the run found it present; the one rule for the report and the listings.
#pragma once

#include <string>

#include "analysis/analysis_parameters.h"
#include "report/alias_file.h"

namespace orvane {

// The name of the run's alias file, or nullptr when the run has none.
const char* RunAliasFileName(const AnalysisParameters& parameters);

// Reads the run's alias file into aliases, behind the table's last record. False when the
// run has none, or with a warning ("alias file PCALIAS.VLT cannot be read (...); " followed
// by consequence) when it cannot be read.
bool LoadRunAliases(const AnalysisParameters& parameters, EntityTable& table, AliasTable& aliases,
                    const std::string& consequence, std::string* warning);

// Characters of the key text that an alias key is matched on: 12 by PC, 8 by user.
inline int AliasKeyWidth(const AnalysisParameters& parameters) {
  return parameters.layout.byUser ? 8 : 12;
}

}  // namespace orvane

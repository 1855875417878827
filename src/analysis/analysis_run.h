// Everything one analysis works on: the parameters, the entity table in the extended
// store, the summary tables, and the counters and dates the pass keeps.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "analysis/analysis_parameters.h"
#include "analysis/entity_table.h"
#include "analysis/summary_counts.h"
#include "platform/extended_store.h"

namespace orvane {

class SessionSink;

struct AnalysisRun {
  AnalysisParameters parameters;
  ExtendedStore store;
  EntityTable table;
  SessionLengthBands bands;
  UtilisationDeciles deciles;

  int64_t recordsAnalysed = 0;
  int64_t recordsMatched = 0;
  std::string latestEventDate;    // dd/mm/yy
  std::string earliestFirstDate;  // mm/dd/yy
  std::string lastEventTime;      // of the last event handed on, empty before the first
  bool stopped = false;           // the user stopped the pass

  // Listings beyond the report: every session and server record goes to the sink.
  SessionSink* sessionSink = nullptr;
  // boot.log and, for a traced station, trace.log: written by the report's runs, not by
  // the listings.
  bool writeSideLogs = true;
  // Threads for the pass of the files one after another: 2 reads and decodes on a thread
  // of its own while this one pairs; 1 does both in turn. The results are the same.
  int threads = 1;
};

}  // namespace orvane

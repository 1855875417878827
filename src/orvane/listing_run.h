// What `orvane sessions` and `orvane usage` share: the options of `orvane report` (less
// --trace, --notify and --log-dir: they write neither boot.log nor trace.log), read, checked
// and refused as the report's are, with the same exit statuses; their own --format and
// output (standard output unless -o names a file); and the pass with a listener.
#pragma once

#include <string>
#include <vector>

#include "analysis/analysis_run.h"
#include "analysis/session_log.h"
#include "orvane/report_options.h"
#include "platform/output_file.h"

namespace orvane {

inline constexpr int kListingDone = 0, kListingIoFailure = 1, kListingRefused = 2;

struct ListingRequest {
  std::string command;  // "sessions" or "usage"
  ReportOptions options;
  OptionValue per;      // --per, for usage
};

// Reads the command line. False when the command ends here, *status set: after --help
// (0) or a usage error (2, told on stderr with the usage).
bool ReadListingRequest(const std::vector<std::string>& args, const std::string& usage,
                        ListingRequest* request, int* status);

// The run's parameters from the options, as `orvane report` reads them. False (status 2,
// the refusal told) at the first value refused.
bool PrepareListingRun(const ListingRequest& request, AnalysisRun& run, int* status);

// Refuses the value of an option: "orvane usage: --per month: expected day, hour, ...".
int RefuseOption(const ListingRequest& request, const OptionValue& option, const std::string& why);

// Where the output goes: the file -o names (replaced whole when complete) or standard output
// ("-" or no -o). False (status set, told) when the file cannot be written.
bool OpenListingOutput(const ListingRequest& request, OutputFile& out, int* status);

// Runs the pass, every session and server record to the sink, then moves and adjusts the
// period as the report does. The status to end with: 0, or 1 after a source that could
// not be read (told as a warning).
int RunListingPass(const ListingRequest& request, AnalysisRun& run, SessionSink& sink);

// Tells a warning on stderr: "orvane sessions: warning: ...".
void WarnListing(const ListingRequest& request, const std::string& text);

}  // namespace orvane

// The options of `orvane report`, as given on the command line.
#pragma once

#include <string>
#include <vector>

namespace orvane {

// A valued option: whether it was named, how it was written ("-o" or "--output") and its
// value exactly as given (possibly empty).
struct OptionValue {
  bool given = false;
  std::string spelling;
  std::string value;
};

struct ReportOptions {
  std::vector<std::string> sources;
  OptionValue by, format, output, logDir, aliasDir, merge, start, end, workingDays, primeStart,
      primeEnd, trace, notify, threads;
  bool adjust = false;
  bool help = false;
};

// False with a usage message for an unknown option or a missing value.
bool ParseReportOptions(const std::vector<std::string>& args, ReportOptions* options,
                        std::string* error);

}  // namespace orvane

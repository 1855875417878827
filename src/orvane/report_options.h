// The options of `orvane report`, as given (an empty value is an empty answer).
#pragma once

#include <string>
#include <vector>

namespace orvane {

struct ReportOptions {
  std::vector<std::string> sources;
  std::string by, format, output, merge, start, end, workingDays, primeStart, primeEnd;
  bool adjust = false;
  bool traceGiven = false;
  std::string trace;
  std::string notify;
  bool help = false;
};

// False with a usage message for an unknown option or a missing value.
bool ParseReportOptions(const std::vector<std::string>& args, ReportOptions* options,
                        std::string* error);

}  // namespace orvane

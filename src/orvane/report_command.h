// `orvane report`: one analysis exactly as a confirmed dialogue would run it, driven by
// options instead of questions.
#pragma once

#include <string>
#include <vector>

namespace orvane {

// Exit status: 0 done, 1 a file or I/O failure, 2 a usage error or a refused parameter.
int RunReportCommand(const std::vector<std::string>& args);
std::string ReportUsage();

}  // namespace orvane

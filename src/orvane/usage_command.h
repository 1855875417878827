// `orvane usage`: the sessions counted per day, hour, weekday or hour of the week.
#pragma once

#include <string>
#include <vector>

namespace orvane {

// Exit status: 0 done, 1 a file or I/O failure, 2 a usage error or a refused value.
int RunUsageCommand(const std::vector<std::string>& args);
std::string UsageUsage();

}  // namespace orvane

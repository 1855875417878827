// `orvane sessions`: every session the analysis paired, as CSV, JSON Lines or an SQLite
// database.
#pragma once

#include <string>
#include <vector>

namespace orvane {

// Exit status: 0 done, 1 a file or I/O failure, 2 a usage error or a refused value.
int RunSessionsCommand(const std::vector<std::string>& args);
std::string SessionsUsage();

}  // namespace orvane

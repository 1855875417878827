// The `orvane` command line: report, dump and generate.
#pragma once

#include <string>
#include <vector>

namespace orvane {

int RunOrvane(const std::vector<std::string>& args);

}  // namespace orvane

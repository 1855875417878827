// `orvane dump`: one line per record as the reader decodes it.
#pragma once

#include <string>
#include <vector>

namespace orvane {

int RunDumpCommand(const std::vector<std::string>& args);

}  // namespace orvane

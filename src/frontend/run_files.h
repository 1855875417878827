// The files a run reads or writes besides its report: the sources, boot.log and trace.log,
// the alias files, the help file and the program itself. The report may never be one of
// them: writing it there would destroy what the run reads, its own logs or a whole trace
// history.
#pragma once

#include <string>
#include <vector>

#include "analysis/analysis_parameters.h"

namespace orvane {

// Their paths for the parameters: the accepted sources, the logs in the log directory,
// the alias files in the alias directory, the help file in the current directory and
// where the program looks for it, the running program, and the installation directory's
// program names in the current directory.
std::vector<std::string> RunOwnFiles(const AnalysisParameters& parameters);

// True when the path is one of them: the same name, without regard to case, in the same
// directory, or the same file by device and inode (under another name or through a link).
bool IsRunOwnFile(const std::string& path, const std::vector<std::string>& ownFiles);

}  // namespace orvane

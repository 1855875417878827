// A log that every run adds a section to, such as trace.log. The run collects its section
// in a temporary file of its own and adds it at the end in one write, so that a run that
// dies adds nothing, a section is never cut short by a failed write, and the sections of
// two runs at once never interleave. The log is never written through a symbolic link.
#pragma once

#include <string>

#include "platform/output_file.h"

namespace orvane {

struct AppendedLog {
  std::string path;
  int fd = -1;          // the log, opened for appending, while it exists
  OutputFile section;   // kCollect: what this run adds
};

// Makes ready to add a section to the log at path: an existing log must be a regular file
// (not a link, a directory or a pipe) that can be opened for appending; a missing one must
// be creatable in its directory. False (error set) otherwise.
bool OpenAppendedLog(AppendedLog& log, const std::string& path, std::string* error);

// Adds the section to the log in one write (a missing log appears with the section whole)
// and closes both. False, with the error in log.section.error, when the section could not
// be added whole; a part written is cut off again. The log is as it was then.
bool CloseAppendedLog(AppendedLog& log);

}  // namespace orvane

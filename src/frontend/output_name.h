// The report file name: shortened by the old 8.3 rules and tested by opening it.
#pragma once

#include <string>
#include <string_view>

namespace orvane {

inline constexpr const char* kCannotOpenOutput = "File cannot be opened";

// With no "." the first 12 characters; with the first "." after 9 characters, 8 characters,
// "." and the 3 characters after that first "."; otherwise up to 3 characters after the
// first ".". Letter case stays as typed.
std::string ShortenOutputName(std::string_view answer);

// A typed report name: the name rules above applied to its last component, the
// directories before it ("\" or "/" separated) kept as typed: "out\report-march.csv" is
// "out\report-m.csv".
std::string DosOutputName(std::string_view answer);

enum class OutputFileCheck {
  kWritable,
  kCannotOpen,    // not a regular file, or neither it nor a new file there can be written
  kSymbolicLink,  // the name is a symbolic link: the report is never written through one
};

// Whether the report can be written to the path, taken exactly as it is, found without
// emptying an existing file and without leaving a new one behind: an existing file is
// opened for writing and closed, for a new name a nameless file is made in its directory
// and dropped.
OutputFileCheck CheckOutputFile(const std::string& path);

}  // namespace orvane

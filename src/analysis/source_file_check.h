// The checks a source file passes before it is accepted: it exists with a nonzero length,
// repeats no earlier name, and its first record carries a plausible date not after this
// year.
#pragma once

#include <string>
#include <string_view>

#include "analysis/analysis_parameters.h"
#include "calendar/calendar.h"

namespace orvane {

inline constexpr const char* kCannotOpenSource = "File cannot be opened (or has zero length)";
inline constexpr const char* kDuplicateSource = "Duplicate file name specified";
inline constexpr const char* kCorruptSource = "Corrupt or out-of-range data found in file";

struct AcceptedSource {
  SourceFileEntry entry;   // upper-cased name, first-record date (mm/dd/yy), path
  std::string eventTime;   // of the first record, dd/mm/yy hh:mm:ss
};

// How a source repeats one accepted before it ("Duplicate file name specified"): always when
// it is the same file (same device and inode, by any name); in the dialogue also when an
// earlier accepted name begins with the entry.
enum class DuplicateRule { kSameFile, kSameFileOrNamePrefix };

// Checks entry as file number n (1-based) against the files accepted before it in list.
// True with the accepted file; false with the refusal message.
bool CheckSourceFile(std::string_view entry, const SourceFileList& list, int n,
                     const CalendarDate& today, DuplicateRule rule, AcceptedSource* accepted,
                     std::string* message);


}  // namespace orvane

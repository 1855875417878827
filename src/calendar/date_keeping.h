// Keeping the earliest of month-first dates and the latest of day-first dates.
#pragma once

#include <string>
#include <string_view>

namespace orvane {

// Both mm/dd/yy. An empty kept date takes the candidate's first 8 characters; otherwise
// the candidate replaces it only when strictly earlier (year, month, day).
void KeepEarliestDate(std::string_view candidate, std::string& kept);
// Both day first (dd/mm/yy; the candidate may be a whole event time); replaces only when
// strictly later.
void KeepLatestDate(std::string_view candidate, std::string& kept);

}  // namespace orvane

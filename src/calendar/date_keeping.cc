#include "calendar/date_keeping.h"

#include "calendar/calendar.h"

namespace orvane {

namespace {

// A kept date is always the date part of its text: 8 characters, or fewer when shorter.
void Keep(std::string_view candidate, std::string& kept) {
  kept = std::string(candidate.substr(0, 8));
}

}  // namespace

void KeepEarliestDate(std::string_view candidate, std::string& kept) {
  if (kept.empty() || CompareDates(ReadMonthFirstDate(candidate), ReadMonthFirstDate(kept)) < 0) {
    Keep(candidate, kept);
  }
}

void KeepLatestDate(std::string_view candidate, std::string& kept) {
  if (kept.empty() || CompareDates(ReadDayFirstDate(candidate), ReadDayFirstDate(kept)) > 0) {
    Keep(candidate, kept);
  }
}

}  // namespace orvane

/*
 * Places utilisation percentages in ten-percent deciles and counts each table entry with time
 * above zero into both rows, whole period and prime time.
 */
#include "analysis/summary_counts.h"

#include "calendar/time_of_day.h"

namespace orvane {

int Decile(float percentage) {
  int decile = 1;
  while (decile < 10 && percentage >= 10.0f * decile) ++decile;
  return decile;
}

void AddToDecile(UtilisationDeciles& deciles, float percentage, int row) {
  ++deciles.counts[row - 1][Decile(percentage) - 1];
}

float Utilisation(int32_t minutes, float periodMinutes) {
  return static_cast<float>(int64_t{minutes} * 100) / periodMinutes;
}

void CountUtilisationDeciles(UtilisationDeciles& deciles, EntityTable& table, float workingDays,
                             float totalDays, std::string_view primeStart,
                             std::string_view primeEnd) {
  const float periodMinutes = totalDays * 1440;
  const float primePeriodMinutes = workingDays * PrimeDayMinutes(primeStart, primeEnd);
  for (int n = 1; n < table.nextEntry; ++n) {
    FetchEntry(table, n);
    const int32_t totalMinutes = RecordTotalMinutes(table.buffer);
    if (totalMinutes <= 0) continue;
    const int32_t primeMinutes = RecordPrimeMinutes(table.buffer);
    // A period of zero or less puts the entry at 0 %, decile 1, rather than being divided by.
    AddToDecile(deciles, periodMinutes > 0 ? Utilisation(totalMinutes, periodMinutes) : 0, 1);
    AddToDecile(deciles, primePeriodMinutes > 0 ? Utilisation(primeMinutes, primePeriodMinutes) : 0,
                2);
  }
}

}  // namespace orvane

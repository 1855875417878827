// The counts the summary of results shows: the population in ten utilisation bands (whole
// period and prime time) and all sessions in nine length bands.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "analysis/entity_table.h"

namespace orvane {

struct UtilisationDeciles {
  std::array<std::array<int64_t, 10>, 2> counts{};  // row 0 whole period, row 1 prime time
};

struct SessionLengthBands {
  std::array<int64_t, 9> counts{};
};

// The lower limits in minutes of bands 2..9 of session lengths, ascending.
inline constexpr int kBandLimits[8] = {30, 60, 120, 240, 360, 480, 600, 720};

// Band 1..9 of a session length in minutes (negative lengths fall in band 1): one more
// than the number of limits reached, counted without a branch (the analysis bands every
// session, and their lengths follow no pattern).
inline int SessionBand(int64_t minutes) {
  int band = 1;
  for (int limit : kBandLimits) band += minutes >= limit;
  return band;
}
// Decile 1..10 of a utilisation percentage (below 10 is decile 1, 90 and above decile 10).
int Decile(float percentage);

inline void AddSessionToBand(SessionLengthBands& bands, int64_t minutes) {
  ++bands.counts[SessionBand(minutes) - 1];
}
void AddToDecile(UtilisationDeciles& deciles, float percentage, int row);

// A utilisation percentage as the report computes it: (minutes x 100) / period, the product
// formed in 64 bits and the division in single precision.
float Utilisation(int32_t minutes, float periodMinutes);

// Counts every entry with total minutes above zero once in each row.
void CountUtilisationDeciles(UtilisationDeciles& deciles, EntityTable& table, float workingDays,
                             float totalDays, std::string_view primeStart,
                             std::string_view primeEnd);

}  // namespace orvane

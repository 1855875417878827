#include "analysis/time_apportioning.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

// Session times are day first. March 1996: Monday the 4th, Friday the 8th, Saturday the
// 9th, Sunday the 10th, Monday the 11th.
TEST(PrimeMinutesTest, SplitsSessionsOverTheirDays) {
  const struct {
    const char* start;
    const char* end;
    const char* primeStart;
    const char* primeEnd;
    int prime;
  } cases[] = {
      {"04/03/96 07:00", "04/03/96 09:00:00", "08:00", "16:30", 60},
      {"04/03/96 09:00", "04/03/96 17:00:00", "08:00", "16:30", 450},
      {"04/03/96 07:00", "04/03/96 17:00:00", "08:00", "16:30", 510},
      {"04/03/96 16:30", "04/03/96 18:00:00", "08:00", "16:30", 0},
      {"04/03/96 08:00", "04/03/96 16:30:00", "08:00", "16:30", 510},
      {"04/03/96 07:00", "04/03/96 08:00:00", "08:00", "16:30", 0},
      {"09/03/96 09:00", "09/03/96 12:00:00", "08:00", "16:30", 0},
      {"04/03/96 07:00", "04/03/96 08:10:00", "08:30", "16:30", 0},
      {"08/03/96 15:00", "11/03/96 10:00:00", "08:00", "16:30", 90 + 120},
      {"04/03/96 17:00", "06/03/96 09:00:00", "08:00", "16:30", 0 + 60 + 510},
      {"04/03/96 07:00", "05/03/96 07:00:00", "08:00", "16:30", 510},
      {"10/03/96 22:00", "11/03/96 02:00:00", "08:00", "16:30", 0},
      {"31/12/96 15:00", "02/01/97 09:00:00", "08:00", "16:30", 90 + 60 + 510},
      // Ends on the prime end, starts on the prime start, a minute 60 stays below the hour.
      {"04/03/96 10:00", "05/03/96 16:30:00", "08:00", "16:30", 390 + 510},
      {"04/03/96 08:00", "05/03/96 06:00:00", "08:00", "16:30", 510},
      {"04/03/96 08:60", "04/03/96 09:00:00", "08:00", "16:30", 0},
      // A logout before the login on the same day, starting at the prime start.
      {"04/03/96 08:00", "04/03/96 07:00:00", "08:00", "16:30", -60},
      {"04/03/96 10:00", "04/03/96 09:55:00", "08:00", "16:30", -5},
      // Not a calendar date: no prime time, whatever the length.
      {"31/02/96 08:00", "31/02/96 17:00:00", "08:00", "16:30", 0},
      {"04/03/96 08:00", "30/02/96 17:00:00", "08:00", "16:30", 0},
      // A prime end before the prime start follows the steps as they stand.
      {"04/03/96 07:00", "04/03/96 17:00:00", "16:30", "08:00", -510},
      {"04/03/96 07:00", "06/03/96 17:00:00", "16:30", "08:00", -510 - 510 - 510},
      {"04/03/96 07:00", "04/03/96 17:00:00", "ab:cd", "16:30", 570},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PrimeMinutes(c.start, c.end, c.primeStart, c.primeEnd), c.prime)
        << c.start << " to " << c.end << " prime " << c.primeStart << "-" << c.primeEnd;
  }
}

}  // namespace
}  // namespace orvane

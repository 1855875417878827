// Session ends in binary form must give every session exactly what the texts of its ends
// give: the same minutes, and the same prime minutes for every window the whole-number
// arithmetic accepts.
#include "analysis/session_end.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "analysis/entity_table.h"
#include "analysis/time_apportioning.h"
#include "calendar/calendar.h"
#include "records/event_format.h"

namespace orvane {
namespace {

using Stamp = std::array<uint8_t, 6>;  // year, month, day, hour, minute, second

// Login and logout stamps as the plausibility test lets them through: years past 99
// (written "00" on), days that are no calendar date, hour 24, minute 60.
Stamp RandomStamp(std::mt19937& random) {
  static constexpr uint8_t kYears[] = {93, 95, 96, 96, 97, 99, 100, 103, 255};
  Stamp t;
  t[kYear] = kYears[random() % std::size(kYears)];
  t[kMonth] = static_cast<uint8_t>(random() % 12 + 1);
  t[kDay] = static_cast<uint8_t>(random() % 31 + 1);
  t[kHour] = static_cast<uint8_t>(random() % 25);
  t[kMinute] = static_cast<uint8_t>(random() % 61);
  t[kSecond] = static_cast<uint8_t>(random() % 61);
  return t;
}

// A session within a few weeks of its start most of the time, like real ones.
Stamp NearbyStamp(std::mt19937& random, Stamp t) {
  if (random() % 4 == 0) return RandomStamp(random);
  t[kDay] = static_cast<uint8_t>((t[kDay] + random() % 20) % 31 + 1);
  if (random() % 3 == 0) t[kMonth] = static_cast<uint8_t>(t[kMonth] % 12 + 1);
  t[kHour] = static_cast<uint8_t>(random() % 25);
  t[kMinute] = static_cast<uint8_t>(random() % 61);
  return t;
}

std::string EventTime(const Stamp& t) {
  Event event;
  FormatEvent(kLoginType, t, event);
  return event.eventTime;
}

SessionEnd EndOf(SessionEndCache& cache, const Stamp& t) {
  StampedEvent event;
  StampEvent(cache, t, EventKind::kLogin, event);
  return event.end;
}

TEST(SessionEndTest, MinutesAndPrimeMinutesAreThoseOfTheTexts) {
  const char* windows[][2] = {{"08:00", "16:30"}, {"00:00", "23:59"}, {"16:30", "08:00"},
                              {"08:60", "09:00"}, {"07:45", "07:45"}, {"24:00", "99:99"},
                              {"00:00", "00:01"}, {"12:00", "12:60"}, {"ab:cd", "16:30"},
                              {"8:00", "1.:5."}};
  std::mt19937 random(1996);
  SessionEndCache cache;
  for (int i = 0; i < 20000; ++i) {
    const Stamp s = RandomStamp(random);
    const Stamp e = NearbyStamp(random, s);
    const std::string start = EventTime(s).substr(0, 14);  // as the table record keeps it
    const std::string end = EventTime(e);
    const SessionEnd from = EndOf(cache, s);
    const SessionEnd to = EndOf(cache, e);
    ASSERT_EQ(MinutesBetween(from, to), MinutesBetween(std::string_view(start), end))
        << start << " to " << end;
    for (const auto& w : windows) {
      const WholePrimeWindow whole = MakeWholePrimeWindow(ReadPrimeWindow(w[0], w[1]));
      ASSERT_TRUE(whole.usable) << w[0] << "-" << w[1];
      int prime = 0;
      if (!PrimeMinutesOfEnds(from, to, whole, &prime)) {
        ASSERT_GT(to.dayNumber - from.dayNumber, kMaxExactPrimeDays) << start << " to " << end;
        continue;
      }
      ASSERT_EQ(prime, PrimeMinutes(start, end, w[0], w[1]))
          << start << " to " << end << " prime " << w[0] << "-" << w[1];
    }
  }
}

TEST(SessionEndTest, FractionsNegativesAndVeryLongSessionsAreLeftToTheTexts) {
  for (const auto& w : {std::array<const char*, 2>{".5:10", "17:00"},
                        {"08:00", "17:.5"},
                        {"-1:00", "17:00"},
                        {"08:00", "16:-5"}}) {
    EXPECT_FALSE(MakeWholePrimeWindow(ReadPrimeWindow(w[0], w[1])).usable) << w[0] << "-" << w[1];
  }
  // From 1980 to 2079 (the year byte 179, written "79"): far more days than single
  // precision sums exactly.
  SessionEndCache cache;
  const WholePrimeWindow window = MakeWholePrimeWindow(ReadPrimeWindow("00:00", "99:99"));
  int prime = -1;
  EXPECT_FALSE(PrimeMinutesOfEnds(EndOf(cache, {80, 1, 4, 8, 0, 0}),
                                  EndOf(cache, {179, 1, 4, 8, 0, 0}), window, &prime));
  EXPECT_EQ(prime, -1);
}

TEST(SessionEndTest, EventTimesAndStampsConvertBothWays) {
  std::mt19937 random(7);
  for (int i = 0; i < 2000; ++i) {
    Stamp t = RandomStamp(random);
    if (i % 10 == 0) t[kYear] = static_cast<uint8_t>(i % 20);  // " 5" and "05" differ
    const std::string text = EventTime(t);
    EXPECT_EQ(EventTime(TimeStampOfEventTime(text)), text);
    SessionEndCache cache;
    StampedEvent event;
    StampEvent(cache, t, EventKind::kLogout, event);
    char written[17];
    WriteEventTime(event, written, sizeof written);
    EXPECT_EQ(std::string(written, sizeof written), text);
    // An entry whose last event it is keeps its first 14 characters in its record.
    EntryState state;
    state.lastStamp = t;
    const std::array<char, 14> kept = LastEventText(state);
    EXPECT_EQ(std::string(kept.data(), kept.size()), text.substr(0, 14));
  }
}

}  // namespace
}  // namespace orvane

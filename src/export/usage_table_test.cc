#include "export/usage_table.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>

#include "calendar/calendar.h"
#include "export/local_time.h"

namespace orvane {
namespace {

const int64_t kMonday = DayNumber(4, 3, 96);  // Monday 4 March 1996

SessionEnd EndAt(int64_t minute) {
  SessionEnd end;
  end.dayNumber = static_cast<int32_t>(FloorDivide(minute, 1440));
  end.minuteOfDay = static_cast<int16_t>(minute - int64_t{end.dayNumber} * 1440);
  return end;
}

bool IsPrimeMinute(int64_t minute, const WholePrimeWindow& prime) {
  const int64_t day = FloorDivide(minute, 1440), ofDay = minute - day * 1440;
  return IsWorkday(WeekdayOfDayNumber(static_cast<int>(day))) && ofDay >= prime.startMinutes &&
         ofDay < prime.endMinutes;
}

struct Spec {
  int64_t login, logout;  // minute indices; logout is the data's end for an open session
  int station, user;
  bool open = false;
};

LoggedSession Session(const Spec& spec, const WholePrimeWindow& prime) {
  LoggedSession s;
  s.nodeAddress = {0, 0, 0, 0, 0, static_cast<uint8_t>(spec.station)};
  s.clientId = {0, 0, 0, static_cast<uint8_t>(spec.user)};
  s.login.end = EndAt(spec.login);
  s.logout.end = EndAt(spec.logout);
  s.closedBy = spec.open ? SessionClose::kStillOpen : SessionClose::kLogout;
  if (spec.open) return s;
  s.minutes = static_cast<int32_t>(spec.logout - spec.login);
  // Prime minutes as pairing adds them: the minutes inside the window on working days; a
  // closing event before the login subtracts them alike.
  s.primeMinutes = s.minutes <= 0 ? s.minutes : 0;
  for (int64_t m = spec.login; m < spec.logout; ++m) s.primeMinutes += IsPrimeMinute(m, prime);
  return s;
}

WholePrimeWindow PrimeWindowOf(const char* start, const char* end) {
  return MakeWholePrimeWindow(ReadPrimeWindow(start, end));
}

TEST(UsageTableTest, AHandWorkedDay) {
  const WholePrimeWindow prime = PrimeWindowOf("08:00", "16:30");
  UsageTable table(UsagePeriod::kHour, prime);
  const int64_t day = kMonday * 1440;
  const Spec specs[] = {
      {day + 8 * 60 + 30, day + 10 * 60, 1, 1},  // 08:30-10:00
      {day + 9 * 60, day + 9 * 60 + 30, 2, 1},   // 09:00-09:30, the same user elsewhere
      {day + 9 * 60 + 30, day + 11 * 60, 3, 2},  // starts as the second ends: no overlap
      {day + 9 * 60 + 45, day + 12 * 60, 4, 3, true},  // open to the data's end
  };
  for (const Spec& spec : specs) table.SessionEnded(Session(spec, prime));
  const std::vector<UsageRow> rows = table.Rows();
  ASSERT_EQ(rows.size(), 4u);  // 08:00 to 11:00
  EXPECT_EQ(rows[0].period, kMonday * 24 + 8);
  EXPECT_EQ(rows[1].sessionsStarted, 3);
  EXPECT_EQ(rows[0].connectedMinutes + rows[1].connectedMinutes + rows[2].connectedMinutes +
                rows[3].connectedMinutes,
            90 + 30 + 90);
  EXPECT_EQ(rows[1].connectedMinutes, 60 + 30 + 30);
  EXPECT_EQ(rows[1].primeMinutes, 120);
  EXPECT_EQ(rows[1].stations, 4);
  EXPECT_EQ(rows[1].users, 3);
  EXPECT_EQ(rows[1].peakSessions, 3);  // 09:45: the first, the third and the open one
  EXPECT_EQ(rows[1].peakMinute, day + 9 * 60 + 45);
  EXPECT_EQ(rows[3].peakSessions, 1);  // only the open session is left at 11:00
  EXPECT_EQ(rows[3].connectedMinutes, 0);
}

// Random sessions over a fortnight, counted minute by minute as a check on every column.
TEST(UsageTableTest, AgreesWithAMinuteByMinuteCount) {
  const WholePrimeWindow prime = PrimeWindowOf("08:00", "16:30");
  std::mt19937 random(13);
  std::vector<Spec> specs;
  const int64_t start = kMonday * 1440, span = 14 * 1440;
  for (int i = 0; i < 400; ++i) {
    Spec spec;
    spec.login = start + random() % span;
    const int kind = static_cast<int>(random() % 10);
    const int64_t length = kind == 0 ? 0 : kind == 1 ? -static_cast<int64_t>(random() % 90)
                                                     : static_cast<int64_t>(random() % 3000);
    spec.logout = spec.login + length;
    spec.open = kind == 2;
    spec.station = static_cast<int>(random() % 30);
    spec.user = static_cast<int>(random() % 12);
    specs.push_back(spec);
  }
  const auto weekBucket = [](UsagePeriod period, int64_t minute) -> int64_t {
    const int64_t day = FloorDivide(minute, 1440), hour = FloorDivide(minute, 60) - day * 24;
    switch (period) {
      case UsagePeriod::kDay: return day;
      case UsagePeriod::kHour: return FloorDivide(minute, 60);
      case UsagePeriod::kWeekday: return WeekdayIndex(day);
      case UsagePeriod::kHourOfWeek: return WeekdayIndex(day) * 24 + hour;
    }
    return 0;
  };
  for (UsagePeriod period : {UsagePeriod::kDay, UsagePeriod::kHour, UsagePeriod::kWeekday,
                             UsagePeriod::kHourOfWeek}) {
    UsageTable table(period, prime);
    for (const Spec& spec : specs) table.SessionEnded(Session(spec, prime));
    struct Expected {
      int64_t started = 0, minutes = 0, prime = 0, peak = 0, peakMinute = 0;
      std::set<int> stations, users;
    };
    std::map<int64_t, Expected> expected;
    for (const Spec& spec : specs) {
      Expected& first = expected[weekBucket(period, spec.login)];
      ++first.started;
      if (!spec.open && spec.logout <= spec.login) {
        first.minutes += spec.logout - spec.login;
        first.prime += spec.logout - spec.login;
      }
      for (int64_t m = spec.login; m < std::max(spec.logout, spec.login + 1); ++m) {
        Expected& e = expected[weekBucket(period, m)];
        e.stations.insert(spec.station);
        e.users.insert(spec.user);
        if (spec.open || m >= spec.logout) continue;
        ++e.minutes;
        e.prime += IsPrimeMinute(m, prime);
      }
    }
    for (int64_t m = start - 1440; m < start + span + 3000; ++m) {
      int64_t open = 0;
      for (const Spec& spec : specs) open += spec.login <= m && m < spec.logout;
      Expected& e = expected[weekBucket(period, m)];
      if (open > e.peak) e.peak = open, e.peakMinute = m;
    }
    int64_t totalMinutes = 0, rowMinutes = 0;
    for (const Spec& spec : specs) totalMinutes += spec.open ? 0 : spec.logout - spec.login;
    for (const UsageRow& row : table.Rows()) {
      const Expected& e = expected[row.period];
      SCOPED_TRACE(testing::Message() << "period " << static_cast<int>(period) << " row "
                                      << row.period);
      EXPECT_EQ(row.sessionsStarted, e.started);
      EXPECT_EQ(row.connectedMinutes, e.minutes);
      EXPECT_EQ(row.primeMinutes, e.prime);
      EXPECT_EQ(row.stations, static_cast<int64_t>(e.stations.size()));
      EXPECT_EQ(row.users, static_cast<int64_t>(e.users.size()));
      EXPECT_EQ(row.peakSessions, e.peak);
      if (e.peak > 0) {
        EXPECT_EQ(row.peakMinute, e.peakMinute);
      }
      rowMinutes += row.connectedMinutes;
    }
    EXPECT_EQ(rowMinutes, totalMinutes);
  }
}

}  // namespace
}  // namespace orvane

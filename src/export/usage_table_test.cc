#include "export/usage_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <random>
#include <set>
#include <vector>

#include "analysis/later_sessions.h"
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

LoggedSession Session(const Spec& spec, int entry, const WholePrimeWindow& prime) {
  LoggedSession s;
  s.entry = entry;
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

// Hands the sessions to the table as the pass does: logins and closes in time order (a
// close dated before its login right after the login, as files out of order give it), then
// (EndStillOpen) the sessions still open at the end. Each session has an entry of its own.
void FeedEvents(UsageTable& table, const std::vector<Spec>& specs,
                const WholePrimeWindow& prime) {
  struct Event {
    int64_t minute, order;
    bool close;
    size_t spec;
  };
  std::vector<Event> events;
  for (size_t i = 0; i < specs.size(); ++i) {
    const Spec& spec = specs[i];
    const int64_t order = static_cast<int64_t>(i) * 2;
    events.push_back({spec.login, order, false, i});
    if (!spec.open) events.push_back({std::max(spec.login, spec.logout), order + 1, true, i});
  }
  std::sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
    return a.minute != b.minute ? a.minute < b.minute : a.order < b.order;
  });
  for (const Event& e : events) {
    const LoggedSession s = Session(specs[e.spec], static_cast<int>(e.spec) + 1, prime);
    if (e.close) {
      table.SessionEnded(s);
    } else {
      table.SessionStarted(s);
    }
  }
}

void EndStillOpen(UsageTable& table, const std::vector<Spec>& specs,
                  const WholePrimeWindow& prime) {
  for (size_t i = 0; i < specs.size(); ++i) {
    if (specs[i].open) table.SessionEnded(Session(specs[i], static_cast<int>(i) + 1, prime));
  }
}

std::vector<UsageRow> RowsOf(UsagePeriod period, const std::vector<Spec>& specs,
                             const WholePrimeWindow& prime) {
  UsageRowList list;
  UsageTable table(period, prime, list);
  FeedEvents(table, specs, prime);
  EndStillOpen(table, specs, prime);
  table.Finish();
  return list.rows;
}

WholePrimeWindow PrimeWindowOf(const char* start, const char* end) {
  return MakeWholePrimeWindow(ReadPrimeWindow(start, end));
}

TEST(UsageTableTest, AHandWorkedDay) {
  const WholePrimeWindow prime = PrimeWindowOf("08:00", "16:30");
  const int64_t day = kMonday * 1440;
  const std::vector<Spec> specs = {
      {day + 8 * 60 + 30, day + 10 * 60, 1, 1},  // 08:30-10:00
      {day + 9 * 60, day + 9 * 60 + 30, 2, 1},   // 09:00-09:30, the same user elsewhere
      {day + 9 * 60 + 30, day + 11 * 60, 3, 2},  // starts as the second ends: no overlap
      {day + 9 * 60 + 45, day + 12 * 60, 4, 3, true},  // open to the data's end
  };
  const std::vector<UsageRow> rows = RowsOf(UsagePeriod::kHour, specs, prime);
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

int64_t PeriodOfMinute(UsagePeriod period, int64_t minute) {
  const int64_t day = FloorDivide(minute, 1440), hour = FloorDivide(minute, 60) - day * 24;
  switch (period) {
    case UsagePeriod::kDay: return day;
    case UsagePeriod::kHour: return FloorDivide(minute, 60);
    case UsagePeriod::kWeekday: return WeekdayIndex(day);
    case UsagePeriod::kHourOfWeek: return WeekdayIndex(day) * 24 + hour;
  }
  return 0;
}

// Random sessions over some days; those still open end at the data's end. kind 0 is a
// session of no minutes, 1 one closed before its login.
std::vector<Spec> RandomSpecs(unsigned seed, int count, int64_t days, int64_t longest) {
  std::mt19937 random(seed);
  std::vector<Spec> specs;
  const int64_t start = kMonday * 1440, span = days * 1440;
  int64_t dataEnd = 0;
  for (int i = 0; i < count; ++i) {
    Spec spec;
    spec.login = start + random() % span;
    const int kind = static_cast<int>(random() % 10);
    const int64_t length = kind == 0 ? 0 : kind == 1 ? -static_cast<int64_t>(random() % 90)
                                                     : static_cast<int64_t>(random() % longest);
    spec.logout = spec.login + length;
    spec.open = kind == 2;
    spec.station = static_cast<int>(random() % 30);
    spec.user = static_cast<int>(random() % 12);
    specs.push_back(spec);
    dataEnd = std::max({dataEnd, spec.login, spec.logout});
  }
  for (Spec& spec : specs) {
    if (spec.open) spec.logout = dataEnd;
  }
  return specs;
}

// Every column of every row against a count minute by minute.
void ExpectMinuteByMinuteCounts(const std::vector<Spec>& specs, const WholePrimeWindow& prime) {
  int64_t first = INT64_MAX, end = INT64_MIN;
  for (const Spec& spec : specs) {
    first = std::min(first, spec.login);
    end = std::max({end, spec.logout, spec.login + 1});
  }
  std::vector<int64_t> open(static_cast<size_t>(end - first));
  for (const Spec& spec : specs) {
    for (int64_t m = spec.login; m < spec.logout; ++m) ++open[static_cast<size_t>(m - first)];
  }
  for (UsagePeriod period : {UsagePeriod::kDay, UsagePeriod::kHour, UsagePeriod::kWeekday,
                             UsagePeriod::kHourOfWeek}) {
    struct Expected {
      int64_t started = 0, minutes = 0, prime = 0, peak = 0, peakMinute = 0;
      std::set<int> stations, users;
    };
    std::map<int64_t, Expected> expected;
    for (const Spec& spec : specs) {
      Expected& e = expected[PeriodOfMinute(period, spec.login)];
      ++e.started;
      if (!spec.open && spec.logout <= spec.login) {
        e.minutes += spec.logout - spec.login;
        e.prime += spec.logout - spec.login;
      }
      for (int64_t m = spec.login; m < std::max(spec.logout, spec.login + 1); ++m) {
        Expected& at = expected[PeriodOfMinute(period, m)];
        at.stations.insert(spec.station);
        at.users.insert(spec.user);
        if (spec.open || m >= spec.logout) continue;
        ++at.minutes;
        at.prime += IsPrimeMinute(m, prime);
      }
    }
    for (int64_t m = first; m < end; ++m) {
      Expected& e = expected[PeriodOfMinute(period, m)];
      const int64_t n = open[static_cast<size_t>(m - first)];
      if (n > e.peak) e.peak = n, e.peakMinute = m;
    }
    int64_t totalMinutes = 0, rowMinutes = 0;
    for (const Spec& spec : specs) totalMinutes += spec.open ? 0 : spec.logout - spec.login;
    const std::vector<UsageRow> rows = RowsOf(period, specs, prime);
    const bool weekly = period == UsagePeriod::kWeekday || period == UsagePeriod::kHourOfWeek;
    if (!weekly) {
      ASSERT_FALSE(rows.empty());
      EXPECT_EQ(rows.front().period, PeriodOfMinute(period, first));
      EXPECT_EQ(rows.back().period, PeriodOfMinute(period, end - 1));
    }
    for (size_t i = 0; i < rows.size(); ++i) {
      const UsageRow& row = rows[i];
      const Expected& e = expected[row.period];
      SCOPED_TRACE(testing::Message() << "period " << static_cast<int>(period) << " row "
                                      << row.period);
      EXPECT_EQ(row.period, rows.front().period + static_cast<int64_t>(i));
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

TEST(UsageTableTest, AgreesWithAMinuteByMinuteCount) {
  const WholePrimeWindow prime = PrimeWindowOf("08:00", "16:30");
  // A fortnight of sessions up to two days long.
  ExpectMinuteByMinuteCounts(RandomSpecs(13, 400, 14, 3000), prime);
  // Two months of sessions up to a week long, some open from the first days to the end, and
  // a gap of days without a session.
  std::vector<Spec> specs = RandomSpecs(29, 500, 60, 7 * 1440);
  for (Spec& spec : specs) {
    if (spec.login >= (kMonday + 20) * 1440 && spec.login < (kMonday + 25) * 1440) {
      spec.login += 5 * 1440;
      spec.logout = std::max(spec.logout, spec.login);
    }
  }
  ExpectMinuteByMinuteCounts(specs, prime);
}

// Rows are handed on while the data still comes, as soon as the data has moved past them
// and no session still open began before their end.
TEST(UsageTableTest, HandsRowsOnAsTheDataMovesPast) {
  const WholePrimeWindow prime = PrimeWindowOf("08:00", "16:30");
  std::vector<Spec> specs;
  for (int64_t day = 0; day < 30; ++day) {
    for (int i = 0; i < 10; ++i) {
      const int64_t login = (kMonday + day) * 1440 + 8 * 60 + i * 30;
      specs.push_back({login, login + 200 + i * 400, i, i});  // some into the next days
    }
  }
  // The last session ends on day 32 at 03:50: the days before it are final.
  for (const bool heldOpen : {false, true}) {
    std::vector<Spec> data = specs;
    if (heldOpen) {
      data.push_back({kMonday * 1440 + 9 * 60, (kMonday + 32) * 1440 + 230, 40, 40, true});
    }
    for (UsagePeriod period : {UsagePeriod::kDay, UsagePeriod::kHour}) {
      SCOPED_TRACE(testing::Message() << "held " << heldOpen << " period "
                                      << static_cast<int>(period));
      UsageRowList list;
      UsageTable table(period, prime, list);
      FeedEvents(table, data, prime);
      const int64_t perDay = period == UsagePeriod::kDay ? 1 : 24;
      const int64_t firstPeriod = kMonday * perDay + (perDay == 1 ? 0 : 8);
      if (heldOpen) {
        // Up to the open session's login: its minutes are not known yet.
        const int64_t login = PeriodOfMinute(period, data.back().login);
        EXPECT_EQ(static_cast<int64_t>(list.rows.size()), login - firstPeriod);
      } else {
        ASSERT_FALSE(list.rows.empty());
        EXPECT_EQ(list.rows.back().period, (kMonday + 32) * perDay - 1);
      }
      EndStillOpen(table, data, prime);
      table.Finish();
      EXPECT_EQ(list.rows.front().period, firstPeriod);
      EXPECT_EQ(list.rows.back().period, (kMonday + 32) * perDay + (perDay == 1 ? 0 : 3));
      for (size_t i = 1; i < list.rows.size(); ++i) {
        EXPECT_EQ(list.rows[i].period, list.rows[i - 1].period + 1);
      }
    }
  }
}

// Taking the notes itself, the table keeps no copy of the login notes: what it gives back
// for the sessions open at the end must be the latest login note of each entry.
TEST(UsageTableTest, GivesBackTheLoginNotesOfTheSessionsOpen) {
  auto login = [](int entry, int source, uint8_t seed) {
    SessionNote note{};
    note.kind = SessionNoteKind::kStarted;
    note.detail = static_cast<uint8_t>(source);
    note.entry = static_cast<uint16_t>(entry);
    note.minute = static_cast<int32_t>(kMonday * 1440 + 600 + seed);
    note.login.timeStamp = {96, 3, 4, 10, seed, 7};
    note.login.nodeAddress = {0xFE, seed, 2, 3, 0x80, 0xFF};
    note.login.clientId = {seed, 0, 0xC0, 0xFF};
    return note;
  };
  SessionNote close{};
  close.kind = SessionNoteKind::kEnded;
  close.detail = static_cast<uint8_t>(SessionClose::kLogout);
  close.entry = 3;
  close.minute = static_cast<int32_t>(kMonday * 1440 + 700);
  close.close.minutes = 99;
  const SessionNote latest[] = {login(3, 2, 40), login(7, 1, 20)};
  SessionNotes notes;
  for (const SessionNote& note : {login(3, 0, 10), latest[1], close, latest[0]}) {
    AddSessionNote(notes) = note;
  }
  UsageRowList list;
  UsageTable table(UsagePeriod::kDay, PrimeWindowOf("08:00", "17:00"), list);
  LaterSessions later;
  later.sink = &table;
  table.TakeSessionNotes(later, notes);
  EXPECT_EQ(notes.count, 0u);
  for (const SessionNote& want : latest) {
    SCOPED_TRACE(testing::Message() << "entry " << want.entry);
    const SessionNote got = table.NotedLoginOf(later, want.entry);
    EXPECT_EQ(got.kind, SessionNoteKind::kStarted);
    EXPECT_EQ(got.detail, want.detail);
    EXPECT_EQ(got.entry, want.entry);
    EXPECT_EQ(got.login.timeStamp, want.login.timeStamp);
    EXPECT_EQ(got.login.nodeAddress, want.login.nodeAddress);
    EXPECT_EQ(got.login.clientId, want.login.clientId);
  }
}

}  // namespace
}  // namespace orvane

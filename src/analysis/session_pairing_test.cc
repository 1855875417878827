#include "analysis/session_pairing.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

#include "calendar/calendar.h"
#include "records/event_format.h"
#include "support/scratch_directory.h"

namespace orvane {
namespace {

using Address = std::array<uint8_t, 6>;
using ClientId = std::array<uint8_t, 4>;

const Address kStationA{0, 0, 0xC0, 0, 0, 0x0A};
const Address kStationB{0, 0, 0xC0, 0, 0, 0x0B};
const ClientId kUser1{0, 0, 0, 1};
const ClientId kUser2{0, 0, 0, 2};

class SessionPairingTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(AllocateStore(store_, RequiredKilobytes()), 0); }

  void Start(bool byUser, std::string traceKey = "", OutputFile* traceLog = nullptr) {
    byUser_ = byUser;
    ResetTable(table_, store_, byUser);
    context_ = PairingContext{&table_, &bands_, std::move(traceKey), traceLog, nullptr};
  }

  // Event times are day first: "04/03/96 08:00:00" is Monday 4 March 1996.
  void Pair(char kind, const std::string& time, const Address& node = kStationA,
            const ClientId& id = kUser1) {
    PairEvent(context_, node, id, static_cast<EventKind>(kind), time, "08:00", "16:30", byUser_);
  }

  struct Totals {
    int32_t total, prime;
    std::string lastTime;
    char lastKind;
  };
  // The entry of the nth smallest key.
  Totals Entry(int position) {
    int n = table_.firstEntry;
    for (int i = 1; i < position; ++i) n = table_.slots[n].next;
    FetchEntry(table_, n);
    return {RecordTotalMinutes(table_.buffer), RecordPrimeMinutes(table_.buffer),
            std::string(RecordLastEventTime(table_.buffer)),
            static_cast<char>(RecordLastEventKind(table_.buffer))};
  }

  ExtendedStore store_;
  EntityTable table_;
  SessionLengthBands bands_;
  PairingContext context_;
  bool byUser_ = false;
};

TEST_F(SessionPairingTest, LoginThenLogoutClosesOneSession) {
  Start(false);
  Pair('I', "04/03/96 08:00:00");
  Pair('O', "04/03/96 17:30:59");
  const Totals t = Entry(1);
  EXPECT_EQ(t.total, 570);
  EXPECT_EQ(t.prime, 510);
  EXPECT_EQ(t.lastTime, "04/03/96 17:30");
  EXPECT_EQ(t.lastKind, 'O');
  EXPECT_EQ(bands_.counts[6], 1);  // 8 to 10 hours
}

TEST_F(SessionPairingTest, PairingCodesActAsTheirTableSays) {
  Start(false);
  Pair('I', "04/03/96 09:00:00");
  Pair('I', "04/03/96 10:15:00");  // II: closes 75 minutes, opens the next session
  EXPECT_EQ(Entry(1).total, 75);
  EXPECT_EQ(Entry(1).lastKind, 'I');
  Pair('O', "04/03/96 11:00:00");  // OI: closes 45 minutes
  EXPECT_EQ(Entry(1).total, 120);
  Pair('O', "04/03/96 12:00:00");  // OO: nothing, the entry is not even touched
  EXPECT_EQ(Entry(1).lastTime, "04/03/96 11:00");
  Pair(' ', "04/03/96 12:30:00");  // not a login or logout: nothing
  Pair('I', "04/03/96 13:00:00");  // IO: opens a session, counts nothing
  EXPECT_EQ(Entry(1).total, 120);
  EXPECT_EQ(Entry(1).lastTime, "04/03/96 13:00");
  Pair(' ', "04/03/96 14:00:00");
  Pair('O', "04/03/96 14:00:00");
  EXPECT_EQ(Entry(1).total, 180);
  EXPECT_EQ(Entry(1).prime, 180);
  EXPECT_EQ(bands_.counts[1], 1);  // 45 minutes
  EXPECT_EQ(bands_.counts[2], 2);  // 75 and 60 minutes
}

TEST_F(SessionPairingTest, OnlyALoginCreatesAnEntry) {
  Start(false);
  Pair('O', "04/03/96 08:00:00");
  Pair(' ', "04/03/96 08:00:00");
  EXPECT_EQ(EntryCount(table_), 0);
  Pair('I', "04/03/96 09:00:00");
  Pair('O', "04/03/96 09:30:00", kStationB);  // first event of B is a logout
  Pair(' ', "04/03/96 09:30:00", kStationB);
  EXPECT_EQ(EntryCount(table_), 1);
  Pair('I', "04/03/96 10:00:00", kStationB);
  EXPECT_EQ(EntryCount(table_), 2);
  EXPECT_EQ(Entry(2).lastKind, 'I');
  EXPECT_EQ(Entry(2).total, 0);
}

TEST_F(SessionPairingTest, AClosingEventBeforeTheLoginEndsTheSessionWithNoTime) {
  Start(false);
  Pair('I', "05/03/96 10:00:00");
  Pair('O', "05/03/96 09:55:00");
  EXPECT_EQ(Entry(1).total, 0);
  EXPECT_EQ(Entry(1).prime, 0);
  EXPECT_EQ(Entry(1).lastKind, 'O');
  // Across days: a login a day and an hour before the one that opened the session; it
  // opens the next session, which a later logout closes as usual.
  Pair('I', "06/03/96 10:00:00");
  Pair('I', "05/03/96 09:00:00");
  Pair('O', "05/03/96 09:30:00");
  EXPECT_EQ(Entry(1).total, 30);
  EXPECT_EQ(Entry(1).prime, 30);
  // A logout of the same minute, seconds earlier, closes a session of 0 minutes, counted in
  // its band; the two sessions closed before they began are in none.
  Pair('I', "05/03/96 11:00:40");
  Pair('O', "05/03/96 11:00:10");
  EXPECT_EQ(bands_.counts, (std::array<int64_t, 9>{1, 1, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(SessionPairingTest, ByUserTheClientIdIsTheKey) {
  Start(true);
  Pair('I', "04/03/96 08:00:00", kStationA, kUser2);
  Pair('O', "04/03/96 09:00:00", kStationB, kUser2);  // another station, same user
  Pair('I', "04/03/96 08:30:00", kStationA, kUser1);
  EXPECT_EQ(EntryCount(table_), 2);
  EXPECT_EQ(Entry(2).total, 60);
  EXPECT_EQ(Entry(1).lastKind, 'I');
}

TEST_F(SessionPairingTest, AFullTableDropsNewStationsButServesKnownOnes) {
  Start(false);
  for (int i = 0; i < kMaxEntries; ++i) {
    Pair('I', "04/03/96 08:00:00", Address{0, 0, 0xC0, 0, uint8_t(i >> 8), uint8_t(i)});
  }
  EXPECT_EQ(EntryCount(table_), kMaxEntries);
  EXPECT_EQ(table_.loginsLeftOut, 0);
  Pair('I', "04/03/96 08:10:00", Address{0xFF, 0, 0, 0, 0, 0});
  Pair('O', "04/03/96 08:20:00", Address{0xFF, 0, 0, 0, 0, 0});
  Pair('I', "04/03/96 08:30:00", Address{0xFF, 0, 0, 0, 0, 0});
  Pair('I', "04/03/96 08:40:00", Address{0xFE, 0, 0, 0, 0, 0});
  EXPECT_EQ(EntryCount(table_), kMaxEntries);
  EXPECT_EQ(table_.loginsLeftOut, 3) << "each login left out counts, the logout not";
  Pair('O', "04/03/96 09:00:00", Address{0, 0, 0xC0, 0, 0x09, 0xC3});  // station 2499
  EXPECT_EQ(Entry(kMaxEntries).total, 60);
  EXPECT_EQ(bands_.counts[2], 1);
  EXPECT_EQ(bands_.counts[0], 0);
}

TEST_F(SessionPairingTest, TracedStationSessionsGoToTheTraceLog) {
  ScratchDirectory scratch;
  OutputFile log;
  ASSERT_TRUE(OpenOutput(log, "trace.log", OutputMode::kReplace));
  Start(false, std::string(kStationA.begin(), kStationA.end()), &log);
  Pair('I', "04/03/96 08:00:00", kStationA, kUser1);
  Pair('I', "04/03/96 08:00:00", kStationB, kUser1);
  Pair('O', "04/03/96 09:00:00", kStationB, kUser1);
  Pair('I', "04/03/96 09:30:00", kStationA, kUser2);  // II: the closing login's user
  Pair('O', "04/03/96 09:25:00", kStationA, kUser1);
  Pair('I', "04/03/96 10:00:00", kStationA, kUser1);  // still open at the end: no line
  ASSERT_TRUE(CloseOutput(log));
  EXPECT_EQ(ReadWholeFile("trace.log"),
            "00000002 03/04/96 08:00 to 03/04/96 09:30    90     90\r\n"
            "00000001 03/04/96 09:30 to 03/04/96 09:25     0      0\r\n");
}

TEST_F(SessionPairingTest, ByUserNoEntryMatchesAStationTrace) {
  ScratchDirectory scratch;
  OutputFile log;
  ASSERT_TRUE(OpenOutput(log, "trace.log", OutputMode::kReplace));
  Start(true, std::string("\0\0\0\x01\0\0", 6), &log);
  Pair('I', "04/03/96 08:00:00", kStationA, kUser1);
  Pair('O', "04/03/96 09:00:00", kStationA, kUser1);
  ASSERT_TRUE(CloseOutput(log));
  EXPECT_EQ(ReadWholeFile("trace.log"), "");
  EXPECT_EQ(Entry(1).total, 60);
}

// Pairing worked out on the texts alone, as the table records keep them: the reference that
// the session ends kept in binary form beside the index must agree with, event by event.
TEST_F(SessionPairingTest, AgreesWithPairingOnTheTextsOfTheRecords) {
  struct Reference {
    char lastKind;
    std::string lastTime;  // 14 characters
    int32_t total = 0, prime = 0;
  };
  const char* windows[][2] = {{"08:00", "16:30"}, {".5:10", "17:.5"}, {"16:30", "08:60"}};
  for (const auto& window : windows) {
    Start(false);
    std::map<Address, Reference> reference;
    std::mt19937 random(42);
    std::array<uint8_t, 6> t = {96, 2, 26, 7, 0, 0};
    for (int i = 0; i < 5000; ++i) {
      // Mostly forward by up to a day and a half, now and then back; hour 24 and minute 60.
      const int step = static_cast<int>(random() % 2200) - (random() % 10 == 0 ? 2500 : 0);
      int minutes = t[kHour] * 60 + t[kMinute] + step;
      int day = t[kDay];
      while (minutes >= 1440) minutes -= 1440, ++day;
      while (minutes < 0) minutes += 1440, --day;
      if (day > 28) day -= 28, t[kMonth] = static_cast<uint8_t>(t[kMonth] % 12 + 1);
      if (day < 1) day = 28;
      t[kDay] = static_cast<uint8_t>(day);
      t[kHour] = static_cast<uint8_t>(random() % 50 == 0 ? 24 : minutes / 60);
      t[kMinute] = static_cast<uint8_t>(random() % 50 == 0 ? 60 : minutes % 60);
      if (i == 4000) t[kYear] = 100;  // written "00"
      Event event;
      FormatEvent(kLoginType, t, event);
      const char kind = "IIO O"[random() % 5];
      const Address node{0, 0, 0xC0, 0, 0, static_cast<uint8_t>(random() % 6)};
      PairEvent(context_, node, kUser1, static_cast<EventKind>(kind), event.eventTime, window[0],
                window[1], false);

      const auto found = reference.find(node);
      if (found == reference.end()) {
        if (kind == 'I') reference[node] = {'I', event.eventTime.substr(0, 14)};
        continue;
      }
      Reference& r = found->second;
      if (r.lastKind == 'I' && (kind == 'I' || kind == 'O')) {
        // A session closed before it began counts nothing.
        const int minutes = MinutesBetween(std::string_view(r.lastTime), event.eventTime);
        if (minutes >= 0) {
          r.total += minutes;
          r.prime += PrimeMinutes(r.lastTime, event.eventTime, window[0], window[1]);
        }
      } else if (!(kind == 'I' && r.lastKind == 'O')) {
        continue;
      }
      r.lastKind = kind;
      r.lastTime = event.eventTime.substr(0, 14);
    }
    ASSERT_EQ(EntryCount(table_), static_cast<int>(reference.size()));
    int position = 1;
    for (const auto& [node, r] : reference) {
      const Totals t = Entry(position++);
      EXPECT_EQ(t.total, r.total) << window[0] << "-" << window[1];
      EXPECT_EQ(t.prime, r.prime) << window[0] << "-" << window[1];
      EXPECT_EQ(t.lastTime, r.lastTime);
      EXPECT_EQ(t.lastKind, r.lastKind);
    }
  }
}

// The table's records in the store, byte for byte, against records kept the slow way: fetched,
// changed and stored back at every event. Full tables, by station and by user: 2500
// entities, and 2600, so that the table fills in the middle of the events and the known
// entities' events go on being applied.
TEST_F(SessionPairingTest, TheStoreHoldsWhatEveryEventLeftInTheRecords) {
  for (const int entities : {2500, 2600}) {
    for (const bool byUser : {false, true}) {
      Start(byUser);
      std::vector<uint8_t> image(kMaxEntries * kTableRecordLength, 0);
      std::map<EntityKey, int> entryOf;
      std::mt19937 random(7);
      std::array<uint8_t, 6> t = {96, 3, 4, 7, 0, 0};
      bool filledMidway = false;
      for (int i = 0; i < 60000; ++i) {
        int minute = t[kHour] * 60 + t[kMinute] + static_cast<int>(random() % 7);
        if (minute >= 1440) minute -= 1440, t[kDay] = static_cast<uint8_t>(t[kDay] % 28 + 1);
        t[kHour] = static_cast<uint8_t>(minute / 60);
        t[kMinute] = static_cast<uint8_t>(minute % 60);
        Event event;
        FormatEvent(kLoginType, t, event);
        const auto kind = static_cast<EventKind>("IIO O"[random() % 5]);
        const auto k = static_cast<uint16_t>(random() % entities);
        const Address node{0, 0, 0xC0, 0, static_cast<uint8_t>(k >> 8), static_cast<uint8_t>(k)};
        const ClientId id{0, 0, static_cast<uint8_t>(k >> 8), static_cast<uint8_t>(k)};
        PairEvent(context_, node, id, kind, event.eventTime, "08:00", "16:30", byUser);

        const EntityKey key = byUser ? EntityKey{id[0], id[1], id[2], id[3], ' ', ' '} : node;
        const std::string time14 = event.eventTime.substr(0, 14);
        auto found = entryOf.find(key);
        if (found == entryOf.end()) {
          if (kind != EventKind::kLogin) continue;
          if (entryOf.size() == kMaxEntries) {
            filledMidway = true;
            continue;
          }
          const int n = static_cast<int>(entryOf.size()) + 1;
          entryOf[key] = n;
          TableRecord record{};
          std::copy(key.begin(), key.end(), record.begin());
          SetRecordLastEvent(record, time14, EventKind::kLogin);
          std::copy_n(record.begin(), 30, image.begin() + RecordOffset(n));  // moved evenly
          continue;
        }
        TableRecord record{};
        std::copy_n(image.begin() + RecordOffset(found->second), 30, record.begin());
        const EventKind lastKind = RecordLastEventKind(record);
        if (lastKind == EventKind::kLogin && kind != EventKind::kOther) {
          // A session that would end before it began (the days wrap) counts nothing.
          const std::string from(RecordLastEventTime(record));
          const int minutes = MinutesBetween(from, event.eventTime);
          if (minutes > 0) {
            SetRecordMinutes(
                record, RecordTotalMinutes(record) + minutes,
                RecordPrimeMinutes(record) + PrimeMinutes(from, event.eventTime, "08:00", "16:30"));
          }
        } else if (!(kind == EventKind::kLogin && lastKind == EventKind::kLogout)) {
          continue;
        }
        SetRecordLastEvent(record, time14, kind);
        std::copy_n(record.begin(), 30, image.begin() + RecordOffset(found->second));
      }
      EXPECT_EQ(filledMidway, entities > kMaxEntries);
      ASSERT_EQ(EntryCount(table_), kMaxEntries);
      SyncEntryRecords(table_);
      EXPECT_TRUE(std::equal(image.begin(), image.end(), store_.block.begin()))
          << entities << " entities, by user " << byUser;
    }
  }
}

}  // namespace
}  // namespace orvane

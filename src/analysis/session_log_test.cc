/*
 * Tests the session log both through session pairing and through a whole analysis pass. A fixture
 * pairs event texts into a table keyed by user or by station, with a recording sink attached. The
 * tests check each reported session's login facts, closing event and minutes, and that sessions
 * still open come last and end at the latest event. Random sessions must add up to the entry
 * totals and band counts. A pass with a listener must report server records and sessions without
 * writing boot.log or trace.log.
 */
#include "analysis/session_log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <random>

#include "analysis/analysis_pass.h"
#include "analysis/session_pairing.h"
#include "records/record_encoding.h"
#include "support/scratch_directory.h"

namespace orvane {
namespace {

using Address = std::array<uint8_t, 6>;
using ClientId = std::array<uint8_t, 4>;

// The two stations differ only in their last byte, which lets a session's node address show
// whether it came from its login or its logout.
const Address kStationA{0, 0, 0xC0, 0, 0, 0x0A};
const Address kStationB{0, 0, 0xC0, 0, 0, 0x0B};
const ClientId kUser1{0, 0, 0, 1};
const ClientId kUser2{0, 0, 0, 2};

// Keeps SessionStarted's empty default, so only closed sessions and server records are stored, in
// the order told.
struct RecordingSink : SessionSink {
  void SessionEnded(const LoggedSession& session) override { sessions.push_back(session); }
  void ServerRecordRead(const ServerRecord& record) override { servers.push_back(record); }
  std::vector<LoggedSession> sessions;
  std::vector<ServerRecord> servers;
};

class SessionLogTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(AllocateStore(store_, RequiredKilobytes()), 0); }

  void Start(bool byUser) {
    byUser_ = byUser;
    ResetTable(table_, store_, byUser);
    context_ = PairingContext{&table_, &bands_, "", nullptr, nullptr};
    StartSessionLog(log_, sink_);
    // Attached only after StartSessionLog has sized open and isOpen, since pairing indexes them by
    // entry number.
    context_.sessions = &log_;
  }

  // Event times are day first: "04/03/96 08:00:00" is Monday 4 March 1996.
  void Pair(char kind, const std::string& time, const Address& node = kStationA,
            const ClientId& id = kUser1) {
    // Every event uses the same 08:00-16:30 prime window.
    PairEvent(context_, node, id, static_cast<EventKind>(kind), time, "08:00", "16:30", byUser_);
  }

  ExtendedStore store_;
  EntityTable table_;
  SessionLengthBands bands_;
  PairingContext context_;
  SessionLog log_;
  RecordingSink sink_;
  bool byUser_ = false;
};

TEST_F(SessionLogTest, EachClosedSessionCarriesItsLoginAndWhatClosedIt) {
  Start(true);
  Pair('I', "04/03/96 08:00:00", kStationA, kUser1);
  Pair('I', "04/03/96 09:15:30", kStationB, kUser1);  // II: closes, opens the next session
  Pair('O', "04/03/96 17:30:00", kStationA, kUser1);  // OI: the logout's station differs
  Pair('O', "04/03/96 18:00:00", kStationA, kUser1);  // OO: nothing
  Pair('I', "04/03/96 07:00:00", kStationA, kUser2);  // still open at the end
  Pair(' ', "05/03/96 09:00:00", kStationB, kUser2);  // not a login or logout: not the end
  Pair('I', "04/03/96 19:00:00", kStationB, kUser1);  // the latest login: the data's end
  EndSessionLog(log_, table_);

  // Four sessions: 08:00-09:15 closed by a login, 09:15-17:30 closed by a logout, and user 1 from
  // 19:00 and user 2 from 07:00 still open; the 18:00 logout changes nothing.
  ASSERT_EQ(sink_.sessions.size(), 4u);
  const LoggedSession& first = sink_.sessions[0];
  EXPECT_EQ(first.key, (EntityKey{0, 0, 0, 1, ' ', ' '}));
  EXPECT_EQ(first.entry, 1);
  EXPECT_EQ(first.nodeAddress, kStationA);
  EXPECT_EQ(first.clientId, kUser1);
  EXPECT_EQ(first.login.timeStamp, (std::array<uint8_t, 6>{96, 3, 4, 8, 0, 0}));
  EXPECT_EQ(first.logout.timeStamp, (std::array<uint8_t, 6>{96, 3, 4, 9, 15, 30}));
  // 08:00 to 09:15 is 75 minutes, all inside 08:00-16:30.
  EXPECT_EQ(first.minutes, 75);
  EXPECT_EQ(first.primeMinutes, 75);
  EXPECT_EQ(first.closedBy, SessionClose::kLogin);

  const LoggedSession& second = sink_.sessions[1];
  EXPECT_EQ(second.nodeAddress, kStationB);  // of its login, not of the logout
  // 09:15 to 17:30 is 8 h 15; prime runs only from 09:15 to 16:30, 7 h 15.
  EXPECT_EQ(second.minutes, 8 * 60 + 15);
  EXPECT_EQ(second.primeMinutes, 7 * 60 + 15);
  EXPECT_EQ(second.closedBy, SessionClose::kLogout);

  // Still open, in key order (user 1 before user 2), ending at the latest login or logout.
  for (int i : {2, 3}) {
    EXPECT_EQ(sink_.sessions[i].closedBy, SessionClose::kStillOpen);
    EXPECT_EQ(sink_.sessions[i].minutes, 0);
    EXPECT_EQ(sink_.sessions[i].logout.timeStamp,
              (std::array<uint8_t, 6>{96, 3, 4, 19, 0, 0}));
  }
  EXPECT_EQ(sink_.sessions[2].clientId, kUser1);
  EXPECT_EQ(sink_.sessions[3].clientId, kUser2);
  // User 2's session runs from its 07:00 login to the 19:00 latest moment, 12 hours.
  EXPECT_EQ(MinuteIndex(sink_.sessions[3].logout.end) - MinuteIndex(sink_.sessions[3].login.end),
            12 * 60);
}

// Over thousands of random events, some of them out of order, odd hours and minutes: the
// sessions of each entity add up to its entry's totals and match the length bands.
TEST_F(SessionLogTest, SessionsAddUpToTheEntryTotals) {
  Start(false);
  std::mt19937 random(7);
  std::array<uint8_t, 6> t = {96, 2, 26, 7, 0, 0};
  for (int i = 0; i < 20000; ++i) {
    // A step of 0 to 899 minutes, or one time in ten -1000 to -101, so some events go backwards in
    // time.
    const int step = static_cast<int>(random() % 900) - (random() % 10 == 0 ? 1000 : 0);
    int minutes = t[kHour] * 60 + t[kMinute] + step;
    int day = t[kDay];
    while (minutes >= 1440) minutes -= 1440, ++day;
    while (minutes < 0) minutes += 1440, --day;
    // The month stays February while the day is clamped to 1-31, so dates such as 30/02/96 occur.
    t[kDay] = static_cast<uint8_t>(day < 1 ? 1 : day > 31 ? 31 : day);
    // About one time in fifty, hour 24 or minute 60 is written, values the plausibility test lets
    // through.
    t[kHour] = static_cast<uint8_t>(random() % 50 == 0 ? 24 : minutes / 60);
    t[kMinute] = static_cast<uint8_t>(random() % 50 == 0 ? 60 : minutes % 60);
    char text[32];
    std::snprintf(text, sizeof text, "%02d/%02d/%02d %02d:%02d:00", t[kDay], t[kMonth], t[kYear],
                  t[kHour], t[kMinute]);
    // Two fifths logins, two fifths logouts and one fifth other events, spread over 40 stations.
    Pair("IIO O"[random() % 5], text, Address{0, 0, 0, 0, 0, uint8_t(random() % 40)});
  }
  EndSessionLog(log_, table_);

  std::map<EntityKey, std::pair<int32_t, int32_t>> sums;
  int64_t closed = 0;
  for (const LoggedSession& s : sink_.sessions) {
    auto& [total, prime] = sums[s.key];
    total += s.minutes;
    prime += s.primeMinutes;
    if (s.closedBy != SessionClose::kStillOpen) {
      // A session closed before it began counts no minutes and no length band.
      const int64_t length = MinuteIndex(s.logout.end) - MinuteIndex(s.login.end);
      // A negative length counts 0 minutes, as CloseSession clamps it.
      EXPECT_EQ(s.minutes, std::max<int64_t>(length, 0));
      // Only sessions of length 0 or more are added to a length band, once each.
      if (length >= 0) ++closed;
    }
  }
  int64_t banded = 0;
  for (int64_t count : bands_.counts) banded += count;
  EXPECT_EQ(closed, banded);
  // Every entry is created by a login that opens a logged session, which is later closed or
  // reported still open, so each entry has at least one session.
  ASSERT_EQ(static_cast<int>(sums.size()), EntryCount(table_));
  for (int n = table_.firstEntry; n != 0; n = table_.slots[n].next) {
    FetchEntry(table_, n);
    const auto& [total, prime] = sums[RecordKey(table_.buffer)];
    EXPECT_EQ(total, RecordTotalMinutes(table_.buffer));
    EXPECT_EQ(prime, RecordPrimeMinutes(table_.buffer));
  }
}

std::string Rec(uint8_t type, std::array<uint8_t, 6> stamp, uint8_t station = 1) {
  RecordFields f;
  f.timeStamp = stamp;
  f.commentType = type;
  f.clientId = {0, 0, 0, 1};
  f.nodeAddress = {0, 0, 0xC0, 0, 0, station};
  f.commentStamp = stamp;
  return EncodeAccountingRecord(f);
}

TEST(SessionLogPassTest, APassForAListenerNeedNotWriteSideLogs) {
  ScratchDirectory scratch;
  AnalysisRun run;
  ASSERT_EQ(AllocateStore(run.store, RequiredKilobytes()), 0);
  ResetTable(run.table, run.store, false);
  AnalysisParameters& p = run.parameters;
  p.startDate = "03/04/96";
  p.endDate = "03/05/96";
  p.primeStart = "08:00";
  p.primeEnd = "16:30";
  // The trace key equals station 1's node address, so station 1 is traced; even so, trace.log must
  // not appear with side logs off.
  p.traceKey = std::string("\0\0\xC0\0\0\x01", 6);
  // Types 3 and 4 pair into the 60-minute session; 8 and 9 are the boot and down records the sink
  // receives.
  WriteWholeFile("A.DAT", Rec(8, {96, 3, 3, 7, 0, 0}) +  // before the period: still listed
                              Rec(3, {96, 3, 4, 8, 0, 0}) + Rec(4, {96, 3, 4, 9, 0, 0}));
  // Station 2's login on 5 March is never closed, so it ends the pass still open with source 1.
  WriteWholeFile("B.DAT", Rec(3, {96, 3, 5, 8, 0, 0}, 2) + Rec(9, {96, 3, 5, 9, 0, 0}));
  p.sourceFiles[0] = SourceFileEntry{"A.DAT", "03/03/96", "A.DAT"};
  p.sourceFiles[1] = SourceFileEntry{"B.DAT", "03/05/96", "B.DAT"};
  RecordingSink sink;
  run.sessionSink = &sink;
  run.writeSideLogs = false;
  AnalysisStatus silent;
  EXPECT_EQ(AnalyseSourceFiles(silent, run, "12:00:00").outcome, PassOutcome::kCompleted);

  EXPECT_FALSE(std::filesystem::exists("boot.log"));
  EXPECT_FALSE(std::filesystem::exists("trace.log"));
  ASSERT_EQ(sink.servers.size(), 2u);
  EXPECT_TRUE(sink.servers[0].boot);
  EXPECT_EQ(sink.servers[0].source, 0);
  EXPECT_FALSE(sink.servers[1].boot);
  EXPECT_EQ(sink.servers[1].source, 1);
  EXPECT_EQ(sink.servers[1].serverId, (std::array<uint8_t, 4>{0, 0, 0, 1}));
  // One closed session from A.DAT and one still open from B.DAT.
  ASSERT_EQ(sink.sessions.size(), 2u);
  EXPECT_EQ(sink.sessions[0].minutes, 60);
  EXPECT_EQ(sink.sessions[0].source, 0);
  EXPECT_EQ(sink.sessions[1].closedBy, SessionClose::kStillOpen);
  EXPECT_EQ(sink.sessions[1].source, 1);
}

}  // namespace
}  // namespace orvane

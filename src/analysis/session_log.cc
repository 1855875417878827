/*
 * Hands sessions and server records to the SessionSink at once whenever no batch of notes is set.
 * StartSessionLog sizes the per-entry tables. The Tell functions complete entry n's open session
 * and pass it on. NoteServerRecord either queues a boot or down record into the batch or tells the
 * sink. EndSessionLog reports every session still open, following the table's linked entry order.
 */
#include "analysis/session_log.h"

namespace orvane {

void StartSessionLog(SessionLog& log, SessionSink& sink) {
  log.sink = &sink;
  log.later = nullptr;
  log.source = 0;
  // Entry numbers start at 1, so kMaxEntries + 1 slots let each number index both vectors
  // directly.
  log.open.assign(kMaxEntries + 1, LoggedSession{});
  log.isOpen.assign(kMaxEntries + 1, 0);
  log.latest = SessionMoment{};
  // The lowest value, so the first login or logout handed on always becomes the latest.
  log.latestMinute = INT64_MIN;
}

void TellLoggedLogin(SessionLog& log, int n, const EntityKey& key,
                     const std::array<uint8_t, 6>& nodeAddress,
                     const std::array<uint8_t, 4>& clientId, const StampedEvent& login) {
  LoggedSession& session = log.open[n];
  session.key = key;
  session.entry = n;
  session.nodeAddress = nodeAddress;
  session.clientId = clientId;
  session.login = SessionMoment{login.timeStamp, login.end};
  session.source = log.source;
  log.sink->SessionStarted(session);
}

void TellLoggedClose(SessionLog& log, int n, const StampedEvent& event, int minutes,
                     int primeMinutes) {
  LoggedSession& session = log.open[n];
  session.logout = SessionMoment{event.timeStamp, event.end};
  session.minutes = minutes;
  session.primeMinutes = primeMinutes;
  session.closedBy = event.kind == EventKind::kLogin ? SessionClose::kLogin : SessionClose::kLogout;
  log.sink->SessionEnded(session);
}

void NoteServerRecord(SessionLog& log, const AccountingRecord& record) {
  if (record.commentType != kServerBootType && record.commentType != kServerDownType) return;
  const ServerRecord server{record.clientId, record.commentType == kServerBootType,
                            record.timeStamp, log.source};
  if (log.later != nullptr) {
    SessionNote& note = AddSessionNote(*log.later);
    note.kind = SessionNoteKind::kServer;
    // The record is pushed right after, so entry holds the index it takes in servers.
    note.entry = static_cast<uint16_t>(log.later->servers.size());
    log.later->servers.push_back(server);
    return;
  }
  log.sink->ServerRecordRead(server);
}

void EndSessionLog(SessionLog& log, const EntityTable& table) {
  // A nextEntry of 1 means no entry was ever created, so nothing can be open.
  if (table.nextEntry <= 1) return;
  for (int n = table.firstEntry; n != 0; n = table.slots[n].next) {
    if (!log.isOpen[n]) continue;
    LoggedSession session = log.open[n];
    session.logout = log.latest;
    session.minutes = session.primeMinutes = 0;
    session.closedBy = SessionClose::kStillOpen;
    log.isOpen[n] = 0;
    log.sink->SessionEnded(session);
  }
}

}  // namespace orvane

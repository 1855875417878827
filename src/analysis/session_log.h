// Every session that pairing closes, and every one still open when the data ends, handed
// one at a time to a listener together with the facts of its login; and the server boot
// and down records read. For listings and tables beyond the report: nothing is kept but
// the open session of each entry, so memory stays the same however long the data.
//
// The report does not use it: a pass without a listener keeps no log and pays one test of
// a null pointer per event.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "analysis/entity_table.h"
#include "analysis/session_end.h"
#include "records/accounting_record.h"

namespace orvane {

// A login or logout: its time stamp as read and its end as session arithmetic counts it.
struct SessionMoment {
  std::array<uint8_t, 6> timeStamp{};  // year byte, month, day, hour, minute, second
  SessionEnd end;
};

// Minutes since the start of day 0: the difference of two of them is MinutesBetween.
inline int64_t MinuteIndex(const SessionEnd& end) {
  return int64_t{end.dayNumber} * 1440 + end.minuteOfDay;
}

enum class SessionClose : char {
  kLogout = 'O',     // a logout of the entity
  kLogin = 'I',      // a later login of the entity, which opened the next session
  kStillOpen = ' ',  // no event closed it before the data ended
};

struct LoggedSession {
  EntityKey key{};                       // the entry's key; a user's ID padded with 2 spaces
  int entry = 0;                         // the entry's number in the table, from 1
  std::array<uint8_t, 6> nodeAddress{};  // of the login
  std::array<uint8_t, 4> clientId{};     // of the login
  SessionMoment login;
  // The closing event; for a session still open, the latest login or logout of the data.
  SessionMoment logout;
  int32_t minutes = 0;       // exactly as added to the entry's total; 0 while open
  int32_t primeMinutes = 0;  // exactly as added to the entry's prime total; 0 while open
  SessionClose closedBy = SessionClose::kStillOpen;
  int source = 0;  // the login's source file: its index in the run's source list
};

// A server boot or down record, as boot.log would list it.
struct ServerRecord {
  std::array<uint8_t, 4> serverId{};
  bool boot = true;                    // false: a down record
  std::array<uint8_t, 6> timeStamp{};  // from its comment data
  int source = 0;
};

struct LaterSessions;
struct SessionNote;
struct SessionNotes;

// The listener. Sessions arrive in the order they close, those still open at the end last
// (in key order); server records in the order read. A listener that follows the sessions
// open is told each login as well (only the facts of the login are set).
class SessionSink {
 public:
  virtual ~SessionSink() = default;
  virtual void SessionStarted(const LoggedSession&) {}
  virtual void SessionEnded(const LoggedSession& session) = 0;
  virtual void ServerRecordRead(const ServerRecord& record) = 0;
  // True: the listener may be told later than the events, on the thread that reads the
  // files while the pairing goes on, in the same order and all before the pass returns.
  // Its work then leaves the pairing thread, which a pass on two threads waits for.
  virtual bool TakesSessionsLater() const { return false; }
  // Told later, the notes of a batch in order (later_sessions.h), to be emptied: by
  // default each is told as above (TellSessionNotes), which keeps each entry's login note
  // in later.logins. A listener may take them itself, and then keeps what
  // NotedLoginOf answers.
  virtual void TakeSessionNotes(LaterSessions& later, SessionNotes& notes);
  // After the notes are all taken: the login note of the session entry n has open (its
  // kind, detail, entry and login facts), for the log to hand back.
  virtual SessionNote NotedLoginOf(const LaterSessions& later, int n) const;
};

// What a listener is told, kept to be told later: a login, a session closed, or a server
// record (servers[entry]). Only what the event adds is kept, in few bytes (the notes cross
// to the other thread): the login's note stays with the entry on the side that tells, and
// a moment's end is worked out again there from its time stamp when a listener needs it.
enum class SessionNoteKind : uint8_t { kStarted, kEnded, kServer };

struct NotedLogin {
  std::array<uint8_t, 6> timeStamp;
  std::array<uint8_t, 6> nodeAddress;
  std::array<uint8_t, 4> clientId;
};

struct NotedClose {
  std::array<uint8_t, 6> timeStamp;
  uint16_t unused;
  int32_t minutes, primeMinutes;
};

// 24 bytes: a login's facts or a close's, never both.
struct SessionNote {
  SessionNoteKind kind;
  uint8_t detail;  // kStarted: the source file; kEnded: the SessionClose
  uint16_t entry;
  int32_t minute;  // MinuteIndex of the moment's end
  union {
    NotedLogin login;  // kStarted
    NotedClose close;  // kEnded
  };
};

// The notes of a batch: notes[0, count), the vector's length (room) being room kept.
struct SessionNotes {
  std::vector<SessionNote> notes = std::vector<SessionNote>(4096);
  size_t count = 0;
  size_t room = 4096;  // notes.size(), kept so as not to divide by a note's size
  std::vector<ServerRecord> servers;
};

inline SessionNote& AddSessionNote(SessionNotes& notes) {
  if (notes.count == notes.room) [[unlikely]] {
    notes.room *= 2;
    notes.notes.resize(notes.room);
  }
  return notes.notes[notes.count++];
}

struct SessionLog {
  SessionSink* sink = nullptr;
  // While set, what the sink is told is kept here (the source file must then fit a byte),
  // and the sessions open (open) are kept by the side that tells it, which hands them
  // back at the end. Only for dates whose minute index fits 32 bits, as all do.
  SessionNotes* later = nullptr;
  int source = 0;                    // set by the pass: the file whose records come next
  std::vector<LoggedSession> open;   // by entry number: the session it has open
  std::vector<uint8_t> isOpen;       // by entry number
  SessionMoment latest;              // the latest login or logout handed on
  int64_t latestMinute = INT64_MIN;  // its MinuteIndex; INT64_MIN before the first
};

// Starts an empty log that reports to sink.
void StartSessionLog(SessionLog& log, SessionSink& sink);

// Keeps the latest moment of the logins and logouts handed to session pairing.
inline void NoteEventMoment(SessionLog& log, const StampedEvent& event) {
  if (event.kind == EventKind::kOther) return;
  const int64_t minute = MinuteIndex(event.end);
  if (minute <= log.latestMinute) return;
  log.latestMinute = minute;
  log.latest = SessionMoment{event.timeStamp, event.end};
}

// The sink told at once of a login or a close (the two below, without notes).
void TellLoggedLogin(SessionLog& log, int n, const EntityKey& key,
                     const std::array<uint8_t, 6>& nodeAddress,
                     const std::array<uint8_t, 4>& clientId, const StampedEvent& login);
void TellLoggedClose(SessionLog& log, int n, const StampedEvent& event, int minutes,
                     int primeMinutes);

// Entry n opens a session at the login event.
inline void OpenLoggedSession(SessionLog& log, int n, const EntityKey& key,
                              const std::array<uint8_t, 6>& nodeAddress,
                              const std::array<uint8_t, 4>& clientId, const StampedEvent& login) {
  log.isOpen[static_cast<size_t>(n)] = 1;
  if (log.later == nullptr) {
    TellLoggedLogin(log, n, key, nodeAddress, clientId, login);
    return;
  }
  SessionNote& note = AddSessionNote(*log.later);
  note.kind = SessionNoteKind::kStarted;
  note.detail = static_cast<uint8_t>(log.source);
  note.entry = static_cast<uint16_t>(n);
  note.minute = static_cast<int32_t>(MinuteIndex(login.end));
  note.login.timeStamp = login.timeStamp;
  note.login.nodeAddress = nodeAddress;
  note.login.clientId = clientId;
}

// The event closes entry n's session with the minutes and prime minutes added for it.
inline void CloseLoggedSession(SessionLog& log, int n, const StampedEvent& event, int minutes,
                               int primeMinutes) {
  if (!log.isOpen[static_cast<size_t>(n)]) return;
  log.isOpen[static_cast<size_t>(n)] = 0;
  if (log.later == nullptr) {
    TellLoggedClose(log, n, event, minutes, primeMinutes);
    return;
  }
  SessionNote& note = AddSessionNote(*log.later);
  note.kind = SessionNoteKind::kEnded;
  note.detail = static_cast<uint8_t>(event.kind == EventKind::kLogin ? SessionClose::kLogin
                                                                     : SessionClose::kLogout);
  note.entry = static_cast<uint16_t>(n);
  note.minute = static_cast<int32_t>(MinuteIndex(event.end));
  note.close.timeStamp = event.timeStamp;
  note.close.minutes = minutes;
  note.close.primeMinutes = primeMinutes;
}

// A server boot or down record just read (other records are ignored).
void NoteServerRecord(SessionLog& log, const AccountingRecord& record);

// Reports the sessions still open, in the table's key order, ending at the latest event.
void EndSessionLog(SessionLog& log, const EntityTable& table);

}  // namespace orvane

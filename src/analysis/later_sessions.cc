/*
 * Turns the notes kept by the pairing thread into calls on the listener, and moves the note sets
 * between the two threads. PassSessionNotes moves the filled set into passed under the mutex and
 * takes a spare or new set to fill. TellPassedNotes takes every passed set, tells each one in
 * order, then returns them as spares. TellSessionNotes rebuilds the one shared LoggedSession for
 * each note, and keeps each entry's login note so that its close can report the login too.
 */
#include "analysis/later_sessions.h"

#include <algorithm>
#include <utility>

namespace orvane {

void SessionSink::TakeSessionNotes(LaterSessions& later, SessionNotes& notes) {
  TellSessionNotes(later, notes);
}

SessionNote SessionSink::NotedLoginOf(const LaterSessions& later, int n) const {
  return later.logins[static_cast<size_t>(n)];
}

void SetNotedLogin(LaterSessions& later, const SessionNote& login, LoggedSession& session) {
  if (later.byUser) {
    std::copy(login.login.clientId.begin(), login.login.clientId.end(), session.key.begin());
    // By user, the key takes the four ID bytes plus two spaces, the same form the table's records
    // keep.
    session.key[4] = session.key[5] = ' ';
  } else {
    session.key = login.login.nodeAddress;
  }
  session.entry = login.entry;
  session.nodeAddress = login.login.nodeAddress;
  session.clientId = login.login.clientId;
  StampedEvent event;
  StampEvent(later.dates, login.login.timeStamp, EventKind::kLogin, event);
  session.login = SessionMoment{event.timeStamp, event.end};
  session.source = login.detail;
}

void HandBackOpenSessions(LaterSessions& later, SessionLog& log) {
  for (size_t n = 0; n < log.isOpen.size(); ++n) {
    if (!log.isOpen[n]) continue;
    // The entry number n indexes both the log's open flags and the login noted for that entry.
    SetNotedLogin(later, later.sink->NotedLoginOf(later, static_cast<int>(n)), log.open[n]);
  }
}

void TellSessionNotes(LaterSessions& later, SessionNotes& notes) {
  SessionSink& sink = *later.sink;
  for (size_t i = 0; i < notes.count; ++i) {
    const SessionNote& note = notes.notes[i];
    if (note.kind == SessionNoteKind::kServer) {
      // For a server note, entry indexes this set's servers, not the logins.
      sink.ServerRecordRead(notes.servers[note.entry]);
      continue;
    }
    LoggedSession& session = later.session;
    if (note.kind == SessionNoteKind::kStarted) {
      // Kept until the entry's close note, which carries only the logout time, the totals and how
      // the session closed.
      later.logins[note.entry] = note;
      SetNotedLogin(later, note, session);
      sink.SessionStarted(session);
    } else {
      SetNotedLogin(later, later.logins[note.entry], session);
      StampedEvent event;
      StampEvent(later.dates, note.close.timeStamp, EventKind::kLogout, event);
      session.logout = SessionMoment{event.timeStamp, event.end};
      session.minutes = note.close.minutes;
      session.primeMinutes = note.close.primeMinutes;
      session.closedBy = static_cast<SessionClose>(note.detail);
      sink.SessionEnded(session);
    }
  }
  // Emptied so that the set, once back among the spares, starts empty when it is filled again.
  notes.count = 0;
  notes.servers.clear();
}

void PassSessionNotes(LaterSessions& later) {
  // An empty set stays as the one being filled rather than being passed on.
  if (later.filling->count == 0) return;
  std::lock_guard lock(later.mutex);
  later.passed.push_back(std::move(later.filling));
  if (later.spare.empty()) {
    later.filling = std::make_unique<SessionNotes>();
  } else {
    later.filling = std::move(later.spare.back());
    later.spare.pop_back();
  }
}

void TellPassedNotes(LaterSessions& later) {
  std::deque<std::unique_ptr<SessionNotes>> passed;
  {
    std::lock_guard lock(later.mutex);
    // Swapping under the lock and telling after it is released lets the pairing thread keep
    // passing sets while the listener works.
    passed.swap(later.passed);
  }
  if (passed.empty()) return;
  for (std::unique_ptr<SessionNotes>& notes : passed) later.sink->TakeSessionNotes(later, *notes);
  std::lock_guard lock(later.mutex);
  for (std::unique_ptr<SessionNotes>& notes : passed) later.spare.push_back(std::move(notes));
}

}  // namespace orvane

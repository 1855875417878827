#include "analysis/later_sessions.h"

#include <algorithm>
#include <utility>

namespace orvane {

void SessionSink::TakeSessionNotes(LaterSessions& later, SessionNotes& notes) {
  TellSessionNotes(later, notes);
}

void KeepNotedLogin(LaterSessions& later, const SessionNote& note, const SessionEnd& end) {
  LoggedSession& session = later.open[note.entry];
  if (later.byUser) {
    std::copy(note.clientId.begin(), note.clientId.end(), session.key.begin());
    session.key[4] = session.key[5] = ' ';
  } else {
    session.key = note.nodeAddress;
  }
  session.entry = note.entry;
  session.nodeAddress = note.nodeAddress;
  session.clientId = note.clientId;
  session.login = SessionMoment{note.timeStamp, end};
  session.source = note.detail;
}

void TellSessionNotes(LaterSessions& later, SessionNotes& notes) {
  SessionSink& sink = *later.sink;
  for (size_t i = 0; i < notes.count; ++i) {
    const SessionNote& note = notes.notes[i];
    if (note.kind == SessionNoteKind::kServer) {
      sink.ServerRecordRead(notes.servers[note.entry]);
      continue;
    }
    const SessionEnd end = EndOfNote(later, note);
    LoggedSession& session = later.open[note.entry];
    if (note.kind == SessionNoteKind::kStarted) {
      KeepNotedLogin(later, note, end);
      sink.SessionStarted(session);
    } else {
      session.logout = SessionMoment{note.timeStamp, end};
      session.minutes = note.minutes;
      session.primeMinutes = note.primeMinutes;
      session.closedBy = static_cast<SessionClose>(note.detail);
      sink.SessionEnded(session);
    }
  }
  notes.count = 0;
  notes.servers.clear();
}

void PassSessionNotes(LaterSessions& later) {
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
    passed.swap(later.passed);
  }
  if (passed.empty()) return;
  for (std::unique_ptr<SessionNotes>& notes : passed) later.sink->TakeSessionNotes(later, *notes);
  std::lock_guard lock(later.mutex);
  for (std::unique_ptr<SessionNotes>& notes : passed) later.spare.push_back(std::move(notes));
}

}  // namespace orvane

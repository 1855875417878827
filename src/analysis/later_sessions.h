// The sessions of a listener that takes them later (SessionSink::TakesSessionsLater), on a
// pass on two threads: the pairing thread keeps what the listener is to be told as notes,
// a batch's worth at a time, and passes them on; the reading thread tells them to the
// listener between its batches, and the pass tells the rest once both stages have ended.
// So the listener's work runs beside the pairing, and it hears everything in order.
#pragma once

#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include "analysis/session_log.h"

namespace orvane {

struct LaterSessions {
  SessionSink* sink = nullptr;
  bool byUser = false;  // the entries' keys are user IDs
  // The telling side's: the login note of the session each entry has open, as the notes
  // told by TellSessionNotes leave it; the date last worked out; the session record told.
  std::vector<SessionNote> logins = std::vector<SessionNote>(kMaxEntries + 1);
  SessionEndCache dates;
  LoggedSession session;
  std::unique_ptr<SessionNotes> filling = std::make_unique<SessionNotes>();  // pairing's
  // Guards the two below.
  std::mutex mutex;
  std::deque<std::unique_ptr<SessionNotes>> passed;  // in order, not yet told
  std::vector<std::unique_ptr<SessionNotes>> spare;  // told, to be filled again
};

// (The pairing thread) the notes filled are passed on; an empty one is filled next.
void PassSessionNotes(LaterSessions& later);

// Tells the listener the notes in order, and empties them.
void TellSessionNotes(LaterSessions& later, SessionNotes& notes);

// The facts of the login of a login note set in session (its end worked out again).
void SetNotedLogin(LaterSessions& later, const SessionNote& login, LoggedSession& session);

// After the last notes are told: the sessions open at the end back in the log, as it
// keeps them when it tells the sink at once.
void HandBackOpenSessions(LaterSessions& later, SessionLog& log);

// Tells the listener every note passed so far, in order. One thread at a time.
void TellPassedNotes(LaterSessions& later);

}  // namespace orvane

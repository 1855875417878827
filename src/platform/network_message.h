// The completion message: the network's "send" program, found on PATH, run with the three
// arguments "Stavrik completed.", "to" and the user, without a command interpreter. It
// gets a time limit, so that a send that never returns cannot hold the run.
#pragma once

#include <string>

namespace orvane {

enum class SendOutcome {
  kSent,      // send ran and exited with status 0
  kMissing,   // no send program could be started
  kFailed,    // send exited with another status or was ended by a signal
  kTimedOut,  // send ran over its time limit and was ended
};

struct SendResult {
  SendOutcome outcome = SendOutcome::kSent;
  int limitSeconds = 0;
  int exitStatus = 0;  // kFailed: the status, or 128 + the signal
};

inline constexpr int kSendTimeLimitSeconds = 60;

// The limit: kSendTimeLimitSeconds, or fewer seconds named by ORVANE_SEND_SECONDS (a whole
// number of 1 or more; anything else leaves the minute).
int SendTimeLimit();

// Runs send with the user and waits for it at most limitSeconds; on the limit send and
// everything it started are ended.
SendResult SendCompletionMessage(const std::string& user, int limitSeconds);

// Why the message was not sent, for a warning ("send not found", "send failed with exit
// status 3", "send ran over its time limit of 60 s"); empty when it was sent.
std::string SendProblem(const SendResult& result);

}  // namespace orvane

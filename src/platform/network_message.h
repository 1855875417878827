// The completion message: the network's "send" program, found on PATH, run with the three
// arguments "Stavrik completed.", "to" and the user, without a command interpreter.
#pragma once

#include <string>

namespace orvane {

// Runs send and waits for it; its result is not examined and a missing send is no error.
void SendCompletionMessage(const std::string& user);

}  // namespace orvane

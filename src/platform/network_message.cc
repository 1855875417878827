/*
 * Runs the send program under a time limit and turns how it ended into a SendResult and a warning
 * text. SendCompletionMessage starts send in its own process group and polls it on the monotonic
 * clock until the deadline. On the limit it kills the whole group and then reaps send, so no
 * zombie is left.
 */
#include "platform/network_message.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

extern char** environ;

namespace orvane {

namespace {

double SecondsNow() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Starts send in a process group of its own, so that it and its children can be ended
// together. 0 when it could not be started.
pid_t StartSend(const std::string& user) {
  std::string program = "send", message = "Stavrik completed.", to = "to", name = user;
  // posix_spawnp takes non-const char pointers, so the arguments are first copied into local
  // strings.
  char* argv[] = {program.data(), message.data(), to.data(), name.data(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The message program must not draw over the screen or read its keys.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  // Process group 0 makes send's group id equal its own pid, which kill(-pid) relies on to reach
  // send and its children.
  posix_spawnattr_setpgroup(&attributes, 0);
  pid_t pid = 0;
  // Any nonzero return is taken as send not started.
  if (posix_spawnp(&pid, "send", &actions, &attributes, argv, environ) != 0) pid = 0;
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// Waits for the process until the deadline; true with its status when it ended.
bool WaitUntil(pid_t pid, double deadline, int* status) {
  for (;;) {
    const pid_t done = ::waitpid(pid, status, WNOHANG);
    if (done == pid) return true;
    // On an error other than EINTR there is no child left to wait for, and status is left as the
    // caller set it.
    if (done < 0 && errno != EINTR) return true;  // nothing left to wait for
    if (SecondsNow() >= deadline) return false;
    // Polls every 10 ms.
    const timespec pause{0, 10 * 1000 * 1000};
    ::nanosleep(&pause, nullptr);
  }
}

}  // namespace

int SendTimeLimit() {
  const char* text = std::getenv("ORVANE_SEND_SECONDS");
  if (text == nullptr || *text == '\0') return kSendTimeLimitSeconds;
  char* end = nullptr;
  const long seconds = std::strtol(text, &end, 10);
  // strtol must consume the whole text. "5s" stops at the s, and "0", "-3" and "61" fall outside
  // 1..60, so each gives 60.
  if (*end != '\0' || seconds < 1 || seconds > kSendTimeLimitSeconds) {
    return kSendTimeLimitSeconds;
  }
  return static_cast<int>(seconds);
}

SendResult SendCompletionMessage(const std::string& user, int limitSeconds) {
  SendResult result;
  result.limitSeconds = limitSeconds;
  const pid_t pid = StartSend(user);
  if (pid == 0) {
    result.outcome = SendOutcome::kMissing;
    return result;
  }
  int status = 0;
  if (!WaitUntil(pid, SecondsNow() + limitSeconds, &status)) {
    ::kill(-pid, SIGKILL);
    // A blocking wait reaps the killed send, retrying when a signal interrupts it.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    result.outcome = SendOutcome::kTimedOut;
    return result;
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return result;
  result.outcome = SendOutcome::kFailed;
  // A signal is reported as the shell does: SIGTERM (15) gives 143.
  result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

std::string SendProblem(const SendResult& result) {
  switch (result.outcome) {
    case SendOutcome::kSent:
      return "";
    case SendOutcome::kMissing:
      return "send not found";
    case SendOutcome::kFailed:
      return "send failed with exit status " + std::to_string(result.exitStatus);
    case SendOutcome::kTimedOut:
      return "send ran over its time limit of " + std::to_string(result.limitSeconds) + " s";
  }
  return "";
}

}  // namespace orvane

/*
 * Puts the terminal back when the program ends while curses holds it. GuardTerminal runs first: it
 * saves the modes and installs the exit hook and the signal handlers. SetTerminalTakenOver(true)
 * then builds the reset bytes ahead of time, so a handler needs only write and tcsetattr. The
 * takenOver flag makes the restore happen once, whichever way out arrives first.
 */
#include "ui/terminal_guard.h"

#include <curses.h>
#include <signal.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>

#include "ui/console_curses.h"

namespace orvane {

namespace {

constexpr int kGuardedSignals[] = {SIGTERM, SIGHUP, SIGQUIT, SIGINT, SIGSEGV,
                                   SIGABRT, SIGBUS, SIGFPE,  SIGILL};

volatile sig_atomic_t takenOver = 0;
bool guarded = false;
bool haveModes = false;
termios savedModes;
struct sigaction previousActions[NSIG];

// Terminal strings that undo curses' changes: attributes off, cursor on, keypad off,
// alternate screen off. Built before any signal can need them.
char resetSequence[256];
size_t resetLength = 0;

int AppendReset(int c) {
  // Bytes past the buffer are dropped rather than stored out of bounds; the character is returned
  // as tputs expects of its output function.
  if (resetLength < sizeof resetSequence) resetSequence[resetLength++] = static_cast<char>(c);
  return c;
}

void BuildResetSequence() {
  resetLength = 0;
  for (const char* name : {"sgr0", "cnorm", "rmkx", "rmcup"}) {
    char* text = tigetstr(name);
    // tigetstr gives null for a capability the terminal lacks and (char*)-1 for a name that is not
    // a string capability; either is skipped.
    if (text != nullptr && text != reinterpret_cast<char*>(-1)) tputs(text, 1, AppendReset);
  }
  AppendReset('\r');
  AppendReset('\n');
}

void OnSignal(int signalNumber) {
  RestoreTerminalFromSignal();
  // Hand the signal on to its previous action; it is blocked until this handler returns.
  sigaction(signalNumber, &previousActions[signalNumber], nullptr);
  raise(signalNumber);
}

void ArmSignals() {
  for (int signalNumber : kGuardedSignals) {
    struct sigaction previous;
    if (sigaction(signalNumber, nullptr, &previous) != 0) continue;
    if (previous.sa_handler == SIG_IGN) continue;  // e.g. started under nohup
    previousActions[signalNumber] = previous;
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    // With sa_flags zero, the handler stays installed after it runs and interrupted calls are not
    // restarted.
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    sigaction(signalNumber, &action, nullptr);
  }
}

}  // namespace

void GuardTerminal() {
  // The modes are noted again on every call, but the hooks are installed only on the first.
  haveModes = tcgetattr(STDIN_FILENO, &savedModes) == 0;
  if (guarded) return;
  guarded = true;
  ArmSignals();
  std::atexit(RestoreTerminal);
}

void SetTerminalTakenOver(bool isTakenOver) {
  if (isTakenOver) BuildResetSequence();
  takenOver = isTakenOver ? 1 : 0;
}

bool TerminalTakenOver() { return takenOver != 0; }

void RestoreTerminalFromSignal() {
  if (takenOver == 0) return;
  // The flag is cleared before writing, so a later signal or the exit hook does not send the reset
  // again.
  takenOver = 0;
  if (resetLength > 0) {
    [[maybe_unused]] ssize_t written = write(STDOUT_FILENO, resetSequence, resetLength);
  }
  if (haveModes) tcsetattr(STDIN_FILENO, TCSANOW, &savedModes);
}

}  // namespace orvane

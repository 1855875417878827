// Restoring the terminal on every way out of the program: at normal exit, and on the
// termination, hang-up and crash signals, after which each signal goes on to the action
// it had before (usually ending the program).
#pragma once

namespace orvane {

// Notes the terminal's modes before curses changes them and arms the exit hook and the
// signal handlers (once). Signals that were ignored stay ignored.
void GuardTerminal();

// Marks the terminal as taken over by curses (true) or given back (false).
void SetTerminalTakenOver(bool takenOver);
bool TerminalTakenOver();

// What a signal handler does: put back the modes noted by GuardTerminal and leave the
// alternate screen, using only calls that are safe inside a signal handler.
void RestoreTerminalFromSignal();

}  // namespace orvane

#!/usr/bin/env bash
# stavrik's start-up in a real terminal: the installation directory, the processor
# questions, the extended-memory refusals, malformed settings, a terminal too small or
# not a terminal at all.
source "$(dirname "$0")/stavrik_lib.sh" "$1"

export STAVRIK_TODAY=03/31/1996 STAVRIK_NETWARE=0
HOME_DIR="$WORK/install"
install_dir "$HOME_DIR"

# Started from another directory, its data directory: the program finds its own
# directory from its real path and runs, its help file found beside it.
mkdir -p "$WORK/elsewhere"
start_in "$WORK/elsewhere" "$HOME_DIR/stavrik"
wait_prompt "Specify source file:"
keys F1
wait_for "SOURCE FILE" 6
keys x
wait_gone "SOURCE FILE"
keys End
wait_for "Hit any key to EXIT" 17
keys x
expect_clean_exit 0

# A program that cannot tell where it is (no /proc) runs only beside a non-empty program
# file: elsewhere, or with an empty one, one line where the cursor stands, nothing drawn.
# The sanitizer runtime reads its settings and checks for leaks through /proc, so only the
# ordinary build can run without it.
if grep -qa __asan_init "$HOME_DIR/stavrik"; then
  echo "skipped: the refusal without /proc (a sanitizer build needs /proc)"
elif unshare --mount true 2>/dev/null; then
  without_proc="unshare --mount sh -c 'umount -l /proc && exec $HOME_DIR/stavrik'"
  start_in "$WORK/elsewhere" "$without_proc"
  wait_for "EXIT=0"
  expect_cells 1 1 "This application must be executed from it's installation directory."
  expect_cells 2 1 "EXIT=0"
  mkdir -p "$WORK/empty"
  : >"$WORK/empty/STAVRIK.EXE"
  start_in "$WORK/empty" "$without_proc"
  wait_for "EXIT=0"
  expect_cells 1 1 "This application must be executed from it's installation directory."
else
  echo "skipped: the refusal without /proc (no mount namespace here)"
fi

# No extended memory, or one kilobyte too little: the message stays once the terminal is
# given back.
start_in "$HOME_DIR" "env STAVRIK_XMS_KB=none ./stavrik"
expect_clean_exit 0
expect_cells 1 1 "This program requires XMS memory to operate.  None has been found."
start_in "$HOME_DIR" "env STAVRIK_XMS_KB=314 ./stavrik"
expect_clean_exit 0
expect_cells 1 1 "This program requires at least 315 ;kbytes of XMS memory to operate."
expect_cells 2 1 "Insufficient has been found."

# Exactly enough: the title screen.
start_in "$HOME_DIR" "env STAVRIK_XMS_KB=315 ./stavrik"
wait_for "Specify source file:" 20
keys End
wait_for "Hit any key to EXIT" 17
keys q
expect_clean_exit 0

# An old processor: the question, No ends the run.
start_in "$HOME_DIR" "env STAVRIK_CPU=86 ./stavrik"
wait_for "We recommend at least a 486 PC - still run the program? (Y/N)" 21
expect_style 21 12 "93 44"
keys Enter Escape
sleep 0.3
screen | grep -qF "We recommend" || fail "Enter or Esc answered the question"
keys n
expect_clean_exit 0
[ "$(screen | grep -c .)" = 1 ] || fail "something besides the exit status was left"

# An 80386: the other question, Yes goes on to the title screen.
start_in "$HOME_DIR" "env STAVRIK_CPU=386 ./stavrik"
wait_for "Your 386-powered PC will run this program quite slowly - OK? (Y/N)" 21
keys y
wait_for "Specify source file:" 20
keys End
wait_for "Hit any key to EXIT" 17
keys Space
expect_clean_exit 0

# A 286 gets no question.
start_in "$HOME_DIR" "env STAVRIK_CPU=286 ./stavrik"
wait_for "Specify source file:" 20
keys End
wait_for "Hit any key to EXIT" 17
keys Space
expect_clean_exit 0

# Malformed settings: a message on standard error, status 2, nothing drawn.
for setting in STAVRIK_CPU=fast STAVRIK_XMS_KB=-5 STAVRIK_TODAY=1996-03-31 STAVRIK_NETWARE=yes; do
  start_in "$HOME_DIR" "env $setting ./stavrik"
  wait_for "EXIT=2"
  screen | grep -qF "${setting%%=*}" || fail "no message naming ${setting%%=*}"
done

# A terminal smaller than 80 x 25: a message, status 1, nothing drawn.
start_in "$HOME_DIR" "./stavrik" 79 25
wait_for "EXIT=1"
screen | grep -qF "80 x 25" || fail "no message about the terminal size"
start_in "$HOME_DIR" "./stavrik" 80 24
wait_for "EXIT=1"

# Not an interactive terminal: the refusal points to the batch command.
start_in "$HOME_DIR" "env TERM=dumb ./stavrik"
wait_for "EXIT=1"
screen | grep -qF "orvane report" || fail "the refusal does not name orvane report"
(cd "$HOME_DIR" && ./stavrik </dev/null >"$WORK/out" 2>&1) && fail "ran without a terminal"
grep -qF "orvane report" "$WORK/out" || fail "no refusal without a terminal"

finish

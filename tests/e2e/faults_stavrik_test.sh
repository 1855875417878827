#!/usr/bin/env bash
# stavrik under faults in a real terminal: SIGTERM and SIGHUP at a question and during the
# analysis, the terminal made smaller than 80 x 25 and back, help files that are missing,
# vanish, cannot be read, are binary, a pipe, have a line of a megabyte or 3 GiB without a
# line break, an alias file replaced by a pipe before the report, standard input or
# output that is no terminal, and a report that reaches a file-size limit. It never
# crashes and always leaves the terminal usable: line editing and echo back on, the normal
# screen and a visible cursor.
source "$(dirname "$0")/stavrik_lib.sh" "$1"

export STAVRIK_TODAY=03/31/1996 STAVRIK_NETWARE=0
P1="Specify source file:"
P2="Specify ADDITIONAL source file (return to continue):"

# After the program: its status, then the terminal modes the shell finds.
TTY_REPORT='s=$?; stty -a | tr " ;" "\n\n" | grep -xE -- "-?(isig|icanon|echo)" | tr "\n" " "; echo; (exit $s)'

start_checked() {  # DIR COMMAND [WIDTH HEIGHT]
  start_in "$1" "$2; $TTY_REPORT" "${3:-80}" "${4:-25}"
}

# Waits up to five minutes: an analysis under the sanitizers on a loaded machine is slow.
wait_long() { WAIT_TRIES=3000 wait_for "$@"; }

expect_usable_terminal() {  # STATUS
  expect_clean_exit "$1"
  screen | grep -qx "isig icanon echo *" || fail "terminal modes not restored: $(screen | grep -E 'icanon|echo' || true)"
}

stavrik_pid() {
  local shell_pid
  shell_pid=$(tmux -L "$SOCKET" display -p -t s '#{pane_pid}')
  pgrep -P "$shell_pid" -x stavrik
}

leave_at_prompt() {
  wait_prompt "$P1"
  keys End
  wait_for "Hit any key to EXIT" 17
  keys Space
}

HOME_DIR="$WORK/install"
install_dir "$HOME_DIR"
"$ORVANE" generate --seed 7 --stations 25 --days 28 --start 03/04/96 -o "$HOME_DIR/MARCH96.DAT"
# The month followed by a hole of zeros that the pass reads as records it skips, taking no
# room on disk: 4 TiB to be still reading when a signal comes (the pass skips zeros at
# several GB/s), 768 MiB to be read to its end.
cp "$HOME_DIR/MARCH96.DAT" "$HOME_DIR/SLOWER.DAT"
truncate -s 4T "$HOME_DIR/SLOWER.DAT"
cp "$HOME_DIR/MARCH96.DAT" "$HOME_DIR/SLOW.DAT"
truncate -s 768M "$HOME_DIR/SLOW.DAT"

# Answers every question with its default after the source and confirms.
start_analysis() {  # SOURCE
  wait_prompt "$P1"
  type_text "$1"
  keys Enter
  answer "$P2"
  local question
  for question in "Output format: U=by user P=by PC [by PC]:" \
    "Output format: P=plain text C=csv [csv]:" "Give output file for results [PC.CSV]:" \
    "Give start date (mm/dd/yy) [03/04/96]:" "Give end date (mm/dd/yy) [03/31/96]:" \
    "Working days in period specified [ 20]:" "START of normal working day (hh:mm) [08:00]:" \
    "END of normal working day (hh:mm) [16:30]:"; do
    answer "$question"
  done
  wait_for "All parameters entered correctly? (Y/N)" 21
  keys y
  wait_for " Started search" 17
}

# --- SIGTERM and SIGHUP at a question.
for signal in TERM HUP; do
  start_checked "$HOME_DIR" "./stavrik"
  wait_prompt "$P1"
  kill -s "$signal" "$(stavrik_pid)"
  expect_usable_terminal $((128 + $(kill -l "$signal")))
done

# --- SIGTERM and SIGHUP during the analysis.
for signal in TERM HUP; do
  start_checked "$HOME_DIR" "./stavrik"
  start_analysis SLOWER.DAT
  row 5 | grep -qF PROCESSED && fail "the analysis ended before the signal"
  kill -s "$signal" "$(stavrik_pid)"
  expect_usable_terminal $((128 + $(kill -l "$signal")))
done

# --- The terminal made smaller than 80 x 25 at a question and back: the notice, then the
# whole screen again, and the program goes on.
start_checked "$HOME_DIR" "./stavrik"
wait_prompt "$P1"
tmux -L "$SOCKET" resize-window -t s -x 60 -y 20
wait_for "enlarge"
tmux -L "$SOCKET" resize-window -t s -x 80 -y 25
wait_prompt "$P1"
expect_cells 2 37 "Orvane"
tmux -L "$SOCKET" resize-window -t s -x 80 -y 24
wait_for "enlarge"
tmux -L "$SOCKET" resize-window -t s -x 80 -y 25
leave_at_prompt
expect_usable_terminal 0

# ... and during the analysis, which then runs to its end and writes its report.
start_checked "$HOME_DIR" "./stavrik"
start_analysis SLOW.DAT
tmux -L "$SOCKET" resize-window -t s -x 40 -y 10
wait_for "enlarge"
tmux -L "$SOCKET" resize-window -t s -x 80 -y 25
wait_long "Do you want periods adjusted to match data analysed? (Y/N)" 21
expect_cells 5 1 "(1)   PROCESSED┼SLOW.DAT"
keys n
wait_long "Hit any key to EXIT" 17
keys Space
expect_usable_terminal 0
grep -q "Summary of results" "$HOME_DIR/PC.CSV" || fail "no report after the resized analysis"
rm -f "$HOME_DIR/SLOW.DAT" "$HOME_DIR/SLOWER.DAT"

# --- Help files at F1 on the first question: a notice or the page, a key, the question
# again, and the screen as it was.
help_case() {  # WHAT EXPECTED [COMMAND]
  start_checked "$HOME_DIR" "${3:-./stavrik}"
  wait_prompt "$P1"
  local before
  before=$(screen)
  keys F1
  wait_for "$2"
  keys Space
  wait_gone "$2"
  wait_prompt "$P1"
  [ "$(screen)" = "$before" ] || fail "help ($1): the screen was not put back"
  leave_at_prompt
  expect_usable_terminal 0
}
cp "$HOME_DIR/velt.hlp" "$WORK/velt.hlp.good"
help_case "the shipped file" "SOURCE FILE"
{ head -c 1048576 /dev/zero | tr '\0' 'x'; printf '\r\n'; cat "$WORK/velt.hlp.good"; } >"$HOME_DIR/velt.hlp"
help_case "a line of a megabyte first" "SOURCE FILE"
head -c 65536 /dev/urandom | tr -d 'Tt' >"$HOME_DIR/velt.hlp"
help_case "binary" "No help found for this topic."
rm -f "$HOME_DIR/velt.hlp"
help_case "missing" "No help file found."
mkdir "$HOME_DIR/velt.hlp"
help_case "a directory" "No help file found."
rmdir "$HOME_DIR/velt.hlp"
# Vanishing while the program runs: help is read afresh each time it is asked for.
cp "$WORK/velt.hlp.good" "$HOME_DIR/velt.hlp"
start_checked "$HOME_DIR" "./stavrik"
wait_prompt "$P1"
keys F1
wait_for "SOURCE FILE"
keys Space
wait_prompt "$P1"
rm "$HOME_DIR/velt.hlp"
keys F1
wait_for "No help file found."
keys Space
leave_at_prompt
expect_usable_terminal 0
if [ "$(id -u)" -eq 0 ]; then
  cp "$WORK/velt.hlp.good" "$HOME_DIR/velt.hlp"
  chmod 000 "$HOME_DIR/velt.hlp"
  chmod 755 "$WORK" "$HOME_DIR"
  help_case "unreadable" "No help file found." \
    "setpriv --reuid=65534 --regid=65534 --clear-groups -- ./stavrik"
  rm -f "$HOME_DIR/velt.hlp"
fi
cp "$WORK/velt.hlp.good" "$HOME_DIR/velt.hlp"

# A pipe in the place of the help file, and a help file of 3 GiB with no line break: read
# without waiting and in bounded memory (the peak resident size of the program at the
# notice against the one at the question before F1).
mkfifo "$HOME_DIR/velt.hlp.pipe"
rm -f "$HOME_DIR/velt.hlp" && mv "$HOME_DIR/velt.hlp.pipe" "$HOME_DIR/velt.hlp"
help_case "a pipe" "No help file found."
rm -f "$HOME_DIR/velt.hlp"
truncate -s 3G "$HOME_DIR/velt.hlp"
start_checked "$HOME_DIR" "./stavrik"
wait_prompt "$P1"
peak_kb() { awk '/^VmHWM:/ { print $2 }' "/proc/$(stavrik_pid)/status"; }
before_kb=$(peak_kb)
keys F1
wait_long "No help found for this topic."
after_kb=$(peak_kb)
echo "# help file of 3 GiB without a line break: peak memory ${before_kb} KB before F1, ${after_kb} KB after"
[ "$after_kb" -le $((before_kb + 4096)) ] || fail "a help file of 3 GiB took ${after_kb} KB (${before_kb} KB before)"
keys Space
leave_at_prompt
expect_usable_terminal 0
cp "$WORK/velt.hlp.good" "$HOME_DIR/velt.hlp"

# --- An alias file replaced by a pipe after the dialogue found it, while the program asks
# about the period: the report is made without names, nothing waits on the pipe.
printf '0000C0000001=Front desk\r\n' >"$HOME_DIR/PCALIAS.VLT"
start_checked "$HOME_DIR" "./stavrik"
start_analysis MARCH96.DAT
wait_long "Do you want periods adjusted to match data analysed? (Y/N)" 21
rm "$HOME_DIR/PCALIAS.VLT" && mkfifo "$HOME_DIR/PCALIAS.VLT"
keys n
wait_long "PCALIAS.VLT cannot be read (not a regular file)"
keys Escape
wait_long "Hit any key to EXIT" 17
keys Space
expect_usable_terminal 0
grep -q "Summary of results" "$HOME_DIR/PC.CSV" || fail "no report with the alias file a pipe"
rm -f "$HOME_DIR/PCALIAS.VLT"

# --- Standard input or output that is no terminal: refused on the terminal, status 1.
for redirect in ">$WORK/stdout.txt" "</dev/null" "2>/dev/null >/dev/null"; do
  start_checked "$HOME_DIR" "./stavrik $redirect"
  wait_for "EXIT="
  expect_usable_terminal 1
done
grep -qF "orvane report" "$WORK/stdout.txt" && fail "the refusal went to standard output"

# --- A file-size limit reached while the report is written: a message box, and the older
# report left as it was.
printf 'an older report\r\n' >"$HOME_DIR/PC.CSV"
cp "$HOME_DIR/PC.CSV" "$WORK/old.csv"
start_checked "$HOME_DIR" "prlimit --fsize=2000 -- ./stavrik"
start_analysis MARCH96.DAT
wait_long "Do you want periods adjusted to match data analysed? (Y/N)" 21
keys n
wait_long "Report could not be written: PC.CSV"
keys Escape
wait_long "Hit any key to EXIT" 17
keys Space
wait_for "EXIT="
expect_usable_terminal "$(screen | sed -n 's/^EXIT=//p')"
cmp -s "$HOME_DIR/PC.CSV" "$WORK/old.csv" || fail "the older report was changed"
ls -A "$HOME_DIR" | grep -q '^\.orvane-' && fail "a temporary report was left"

finish

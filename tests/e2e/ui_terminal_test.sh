#!/usr/bin/env bash
# The console on a real terminal: the ui_driver program under tmux on an 80 x 25 screen.
# Checks the framed window and the cross, the colours, the keys F1, F2, End, Esc and the
# arrows, the help page and the data file list, a resize below 80 x 25 and back, the
# refusals before anything is drawn, and that the terminal is given back after a normal
# exit, SIGTERM and a crash signal.
# Usage: ui_terminal_test.sh BUILD_DIR
set -u

build=$(cd "${1:?usage: ui_terminal_test.sh BUILD_DIR}" && pwd)
driver="$build/ui_driver"
if ! command -v tmux >/dev/null; then
  echo "ui_terminal_test: tmux is needed to run the console on a real terminal" >&2
  exit 1
fi
[ -x "$driver" ] || { echo "ui_terminal_test: $driver is missing" >&2; exit 1; }

export LC_ALL=C.UTF-8
unset NO_COLOR ESCDELAY
socket="orvane_ui_test_$$_$RANDOM"
work=$(mktemp -d)
conf="$work/tmux.conf"
printf 'set -g status off\nset -g default-terminal tmux-256color\nset -g exit-empty off\n' >"$conf"

cleanup() {
  tmux -L "$socket" kill-server >/dev/null 2>&1
  rm -f "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$socket"
  rm -rf "$work"
}
trap cleanup EXIT INT TERM HUP

# Runs the driver, then reports its exit status and whether the terminal is back in
# canonical mode with echo, and stays so the screen can be read.
cat >"$work/run.sh" <<'SCRIPT'
#!/bin/sh
ulimit -c 0
"$@"
echo "status=$?"
echo "modes: $(stty -a | tr ' ;' '\n\n' | grep -x -e icanon -e -icanon -e echo -e -echo | tr '\n' ' ')"
exec sleep 600
SCRIPT

passed=0
failed=0
pass() { passed=$((passed + 1)); }
fail() {
  failed=$((failed + 1))
  echo "FAIL: $*" >&2
}

T() { tmux -L "$socket" -f "$conf" "$@"; }

# start SESSION WIDTH HEIGHT [ENV=VALUE...] -- ARGS...: the driver in a new session.
start() {
  local session=$1 width=$2 height=$3
  shift 3
  local environment=()
  while [ "$1" != "--" ]; do
    environment+=(-e "$1")
    shift
  done
  shift
  T new-session -d -s "$session" -x "$width" -y "$height" -c "$work/files" "${environment[@]}" \
    sh "$work/run.sh" "$driver" "$@"
}

screen_of() { T capture-pane -p -J -t "$1"; }
colours_of() { T capture-pane -p -e -t "$1"; }

# The screen as one line of words, for a notice broken over rows.
flowing_screen_of() { screen_of "$1" | tr -s ' \n' '  '; }

# Polls the screen until the text appears (generous timeout: the machine may be busy).
# With "flowing", the text may be broken over rows.
wait_for() {
  local session=$1 text=$2 reader=screen_of i
  [ "${3:-}" = flowing ] && reader=flowing_screen_of
  for ((i = 0; i < 600; i++)); do
    if "$reader" "$session" | grep -qF -- "$text"; then
      pass
      return 0
    fi
    sleep 0.1
  done
  fail "$session: \"$text\" did not appear; the screen was:"
  screen_of "$session" >&2
  return 1
}

expect_absent() {
  if screen_of "$1" | grep -qF -- "$2"; then
    fail "$1: \"$2\" should be gone"
  else
    pass
  fi
}

# The colour codes just before a text on its line: the run of escape sequences that
# ends where the text starts, as a list of numbers.
codes_before() {
  colours_of "$1" | grep -F -- "$2" | head -1 |
    awk -v text="$2" '{ s = substr($0, 1, index($0, text) - 1)
                        n = split(s, parts, "\033\\[")
                        out = ""
                        for (i = n; i > 1; i--) {
                          if (parts[i] !~ /^[0-9;]*m$/) break
                          out = parts[i] " " out
                        }
                        gsub(/[m;]/, " ", out); print out }'
}

expect_codes() {
  local session=$1 text=$2 code codes
  shift 2
  codes=" $(codes_before "$session" "$text") "
  for code in "$@"; do
    if [[ "$codes" == *" $code "* ]]; then
      pass
    else
      fail "$session: \"$text\" should have colour code $code, has:$codes"
    fi
  done
}

wait_for_pid() {
  local i
  for ((i = 0; i < 600; i++)); do
    [ -s "$1" ] && return 0
    sleep 0.1
  done
  fail "the driver did not write its process id to $1"
  return 1
}

mkdir -p "$work/files"
cp "$build/velt.hlp" "$work/files/"
printf 'data' >"$work/files/jan96.dat"
printf 'data' >"$work/files/feb96.dat"

# --- The screen, the colours and the keys -------------------------------------------
start keys 80 25 -- 
wait_for keys "Framed window ┌─┬─┐ █▒"
wait_for keys "    Alias files┼No PC Alias file, No User Alias file."
wait_for keys "╔══════════════════════════════════════╗"
wait_for keys "║       Framed window"
[ "$(T display -p -t keys '#{pane_width}x#{pane_height}')" = "80x25" ] && pass ||
  fail "the pane is not 80 x 25"
expect_codes keys "Orvane terminal check" 93
expect_codes keys "RED ON WHITE" 31 47
expect_codes keys "BLINKING" 5 31

T send-keys -t keys F1 F2 End Escape Up Down Left Right
wait_for keys "Keys:  F1 F2 End Esc Up Down Left Right"
T send-keys -t keys Enter BSpace C-c Tab
wait_for keys "Esc Up Down Left Right Enter Backspace Code3 Code9"

# Below 80 x 25 a notice; back to size, the whole screen again.
T resize-window -t keys -x 60 -y 20
wait_for keys "stavrik needs a terminal of at least 80 x 25, this one is 60 x 20. Please" flowing
expect_absent keys "Framed window"
T resize-window -t keys -x 80 -y 25
wait_for keys "║       Framed window ┌─┬─┐ █▒"
wait_for keys "Alias files┼No PC Alias file"
wait_for keys "Right Enter Backspace Code3 Code9"

T send-keys -t keys q
wait_for keys "driver finished"
wait_for keys "status=0"
wait_for keys "modes: icanon echo"

# --- Monochrome: highlights still stand out ---------------------------------------
start mono 80 25 NO_COLOR=1 -- 
wait_for mono "RED ON WHITE"
# White on blue becomes reverse video, bright colours bold, grey on black stays plain.
if colours_of mono | head -1 | grep -qF $'\e[7m'; then pass; else fail "mono: no reverse video"; fi
expect_codes mono "Orvane terminal check" 1
expect_codes mono "BLINKING" 5
T send-keys -t mono q
wait_for mono "status=0"

# --- The line editor: help page, data file list, End -------------------------------
start help 80 25 -- edit
wait_for help "F1:Help F2:Data File list End:Leave program"
T send-keys -t help F1
wait_for help "SOURCE FILE"
wait_for help "Hit any key to CONTINUE"
T send-keys -t help x
wait_for help "Specify source file:"
T send-keys -t help a b c
wait_for help "Specify source file: abc"
expect_absent help "SOURCE FILE"
T send-keys -t help Escape
T send-keys -t help d
wait_for help "Specify source file: d"
T send-keys -t help End
wait_for help "Left by End"
T send-keys -t help x
wait_for help "modes: icanon echo"

start pick 80 25 -- edit
wait_for pick "End:Leave program"
T send-keys -t pick F2
wait_for pick "feb96.dat     jan96.dat"
T send-keys -t pick Right Enter
wait_for pick "jan96.dat   ]"
wait_for pick "Answer: [C:\\"
T send-keys -t pick x
wait_for pick "status=0"

# --- Signals give the terminal back --------------------------------------------------
for signal in TERM SEGV; do
  session="signal$signal"
  start "$session" 80 25 "UI_DRIVER_PIDFILE=$work/$session.pid" --
  wait_for "$session" "Framed window"
  wait_for_pid "$work/$session.pid" && kill -s "$signal" "$(cat "$work/$session.pid")"
  wait_for "$session" "modes: icanon echo"
  # Killed by the signal (a sanitizer build reports the crash and exits 1 instead).
  if [ "$signal" = TERM ]; then
    wait_for "$session" "status=$((128 + $(kill -l TERM)))"
  else
    expect_absent "$session" "status=0"
  fi
  expect_absent "$session" "Framed window"
done

# --- Refusals before anything is drawn ----------------------------------------------
start small 60 20 -- 
wait_for small "stavrik needs a terminal of at least 80 x 25, this one is 60 x 20" flowing
wait_for small "status=1"
expect_absent small "Framed window"

if "$driver" </dev/null >"$work/out" 2>"$work/err"; then
  fail "the driver ran without a terminal"
elif grep -q 'orvane report' "$work/err"; then
  pass
else
  fail "no pointer to the batch command: $(cat "$work/err")"
fi
if TERM=dumb "$driver" 2>"$work/err" </dev/null; then
  fail "the driver ran on a dumb terminal"
elif grep -q 'dumb' "$work/err"; then
  pass
else
  fail "no word of the dumb terminal: $(cat "$work/err")"
fi

echo "ui_terminal: $passed passed, $failed failed"
[ "$failed" -eq 0 ]

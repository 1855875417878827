#!/usr/bin/env bash
# stavrik under every common terminal type: each form that terminals send for F1, F2, End
# and the arrows, sent as raw bytes, does its work whatever TERM says; unknown escape
# sequences are dropped whole, neither typed into an answer nor closing the file list;
# a lone Esc is still Esc. Outside a UTF-8 locale the screen is drawn with the terminal's
# line-drawing characters and ASCII.
source "$(dirname "$0")/stavrik_lib.sh" "$1"

export STAVRIK_NETWARE=0 STAVRIK_TODAY=03/31/1996
P1="Specify source file:"
P2="Specify ADDITIONAL source file (return to continue):"

TERMS=(xterm xterm-256color screen screen-256color tmux-256color linux vt100 vt220 rxvt-unicode)

# The bytes each key arrives as, from xterm, rxvt, the Linux console, screen, tmux and PuTTY.
F1=("1b 4f 50" "1b 5b 31 31 7e" "1b 5b 5b 41")
F2=("1b 4f 51" "1b 5b 31 32 7e" "1b 5b 5b 42")
END=("1b 5b 34 7e" "1b 5b 46" "1b 4f 46" "1b 5b 38 7e")
UP=("1b 5b 41" "1b 4f 41")
DOWN=("1b 5b 42" "1b 4f 42")
LEFT=("1b 5b 44" "1b 4f 44")
RIGHT=("1b 5b 43" "1b 4f 43")
ESC="1b"
# Sequences that name none of the program's keys: Ctrl+Up, an unassigned function key, an
# application keypad key of no meaning, a Linux console F-key past F5, focus in.
UNKNOWN=("1b 5b 31 3b 35 41" "1b 5b 39 39 7e" "1b 4f 7a" "1b 5b 5b 5a" "1b 5b 49")

send() {
  local hex
  for hex in "$@"; do
    # shellcheck disable=SC2086  # the bytes are separate words
    tmux -L "$SOCKET" send-keys -t s -H $hex
  done
}

# Twelve data files fill three rows of the four-column file list:
#   A B C D / E F G H / I J K L
RUN="$WORK/run"
install_dir "$RUN"
"$ORVANE" generate --seed 7 --stations 5 --days 3 --start 03/04/96 -o "$RUN/A.DAT"
for name in B C D E F G H I J K L; do cp "$RUN/A.DAT" "$RUN/$name.DAT"; done

# Opens the file list with the F2 form and waits for it.
open_list() {
  send "$1"
  wait_for "L.DAT" 19
}

# Every key in one run under the terminal type, left with the End form given.
run_all_keys() {
  local term=$1 end=$2 form
  start_in "$RUN" "env TERM=$term ./stavrik"
  wait_prompt "$P1"
  for form in "${F1[@]}"; do
    send "$form"
    wait_for "Hit any key to CONTINUE" 17
    keys x
    wait_gone "Hit any key to CONTINUE"
  done
  # Unknown sequences among typed characters vanish; a lone Esc clears the answer.
  type_text "ab"
  send "${UNKNOWN[@]}"
  type_text "c"
  wait_prompt "$P1 abc"
  send "$ESC"
  wait_prompt "$P1"
  # In the list, A is selected first. Right, Down, Right, Down (one of each form) lead to
  # K, and missing any one of them leads elsewhere.
  open_list "${F2[0]}"
  send "${RIGHT[0]}" "${DOWN[0]}" "${RIGHT[1]}" "${DOWN[1]}" 0d
  wait_prompt "$P2"
  screen | grep -qF '\K.DAT' || fail "TERM=$term: Right and Down did not lead to K.DAT"
  # From K, Left, Up, Up, Left lead back to A; missing any one of them stops short.
  open_list "${F2[1]}"
  send "${RIGHT[0]}" "${RIGHT[0]}" "${DOWN[0]}" "${DOWN[0]}"
  send "${LEFT[0]}" "${UP[1]}" "${UP[0]}" "${LEFT[1]}" 0d
  wait_for '\A.DAT'
  # Unknown sequences leave the list open: the Right and Enter after them pick B.
  wait_prompt "$P2"
  open_list "${F2[2]}"
  send "${UNKNOWN[@]}" "${RIGHT[1]}" 0d
  wait_for '\B.DAT'
  wait_prompt "$P2"
  type_text "ab"
  send "$end"
  wait_for "Hit any key to EXIT" 17
  keys x
  expect_clean_exit 0
}

# End with a typed answer standing: the program is left, nothing typed.
leave_with_end() {
  local term=$1 end=$2
  start_in "$RUN" "env TERM=$term ./stavrik"
  wait_prompt "$P1"
  type_text "ab"
  wait_prompt "$P1 ab"
  send "$end"
  wait_for "Hit any key to EXIT" 17
  keys x
  expect_clean_exit 0
}

for index in "${!TERMS[@]}"; do
  term=${TERMS[index]}
  echo "TERM=$term"
  # Each run leaves by another End form; the other forms leave a short run each.
  main=$((index % ${#END[@]}))
  run_all_keys "$term" "${END[main]}"
  for e in "${!END[@]}"; do
    [ "$e" -eq "$main" ] || leave_with_end "$term" "${END[e]}"
  done
done

# --- Outside a UTF-8 locale: frames and the panel cross in the terminal's line-drawing
# --- characters (tmux marks them with SO ... SI), every other cell ASCII.
for locale in "LC_ALL=POSIX" "LC_ALL= LANG=C"; do
  start_in "$RUN" "env $locale TERM=xterm-256color ./stavrik"
  wait_prompt "$P1"
  open_list "${F2[0]}"
  if screen | LC_ALL=C grep -q '[^ -~]'; then
    fail "$locale: characters outside ASCII on the screen"
  fi
  frame=$(tmux -L "$SOCKET" capture-pane -t s -p -e -S 0 -E 0)
  [[ "$frame" == *$'\x0e'lqqqq*qqqk* ]] || fail "$locale: the frame is not line drawing: $frame"
  cross=$(tmux -L "$SOCKET" capture-pane -t s -p -e -S 3 -E 3)
  [[ "$cross" == *"Alias files"*$'\x0e'n$'\x0f'* ]] || fail "$locale: the cross is not line drawing"
  expect_cells 4 1 "    Alias filesnNo PC Alias file"
  send 0d
  wait_prompt "$P2"
  keys End
  wait_for "Hit any key to EXIT" 17
  keys x
  expect_clean_exit 0
done

finish

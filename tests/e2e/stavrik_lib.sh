# Helpers for driving stavrik in a real terminal: a private tmux server with one 80 x 25
# window, keys typed with send-keys, the screen read with capture-pane. Sourced by the
# stavrik_*_test.sh scripts with the build directory as $1.
set -euo pipefail
export LC_ALL=C.UTF-8
source "$(dirname "${BASH_SOURCE[0]}")/test_lib.sh" "${1:-}"

ORVANE="$BUILD/orvane"
SOCKET_BASE="stavrik-$$-$RANDOM"
SESSIONS=0
SOCKET="$SOCKET_BASE-0"
WORK=$(mktemp -d /tmp/stv.XXXXXX)  # short: picked names with their directory stay short
at_exit 'rm -rf "$WORK"'
at_exit 'tmux -L "$SOCKET" kill-server 2>/dev/null'

# A failed check, with the screen it was made on.
fail() {
  echo "FAIL: $*" >&2
  echo "---- screen:" >&2
  screen >&2 || true
  failed=$((failed + 1))
}

# A directory laid out as stavrik's installation directory: the program and its help file.
install_dir() {
  local dir=$1
  mkdir -p "$dir"
  cp "$BUILD/stavrik" "$dir/stavrik"
  cp "$BUILD/velt.hlp" "$dir/velt.hlp"
}

# Starts a command in DIR in a fresh 80 x 25 terminal (or WIDTH x HEIGHT); the shell that
# runs it prints EXIT=status when it ends and stays, so the screen after the end can be read.
start_in() {
  local dir=$1 command=$2 width=${3:-80} height=${4:-25}
  # Each terminal has a server of its own: a server just killed may still be going away.
  tmux -L "$SOCKET" kill-server 2>/dev/null || true
  SESSIONS=$((SESSIONS + 1))
  SOCKET="$SOCKET_BASE-$SESSIONS"
  tmux -L "$SOCKET" -f /dev/null new-session -d -s s -x "$width" -y "$height" -c "$dir" \
    "env TERM=tmux-256color $command; echo EXIT=\$?; exec sleep 3600"
}

keys() { tmux -L "$SOCKET" send-keys -t s "$@"; }
type_text() { tmux -L "$SOCKET" send-keys -t s -l "$1"; }
screen() { tmux -L "$SOCKET" capture-pane -t s -p; }
row() { screen | sed -n "${1}p"; }

# True when the text is on the screen (on the row, when one is given).
on_screen() {
  local text=$1 at_row=${2:-}
  if [ -n "$at_row" ]; then
    row "$at_row" | grep -qF -- "$text"
  else
    screen | grep -qF -- "$text"
  fi
}
off_screen() { ! on_screen "$1"; }

# Waits until the text is on the screen (on the row, when one is given).
wait_for() {
  wait_until "${WAIT_TRIES:-600}" 0.1 on_screen "$1" "${2:-}" && return 0
  fail "waited in vain for \"$1\"${2:+ on row $2}"
  return 1
}

# Waits until the text has gone from the screen.
wait_gone() {
  wait_until 600 0.1 off_screen "$1" && return 0
  fail "\"$1\" stayed on the screen"
  return 1
}

# The text on the row from the column, of the given length.
cells() {
  local r=$1 c=$2 n=$3 line
  line=$(row "$r")
  while [ ${#line} -lt 80 ]; do line+=" "; done
  printf '%s' "${line:c-1:n}"
}

expect_cells() {
  local r=$1 c=$2 text=$3 got
  got=$(cells "$r" "$c" "${#text}")
  [ "$got" = "$text" ] || fail "row $r column $c: expected \"$text\", got \"$got\""
}

# Foreground and background of a cell as the terminal's SGR codes, e.g. "93 44" for
# yellow on blue, "37 44" for light grey on blue, "33 41" for yellow on red.
style_at() {
  local r=$1 c=$2 line i=0 column=0 fg=39 bg=49 rest seq p
  line=$(tmux -L "$SOCKET" capture-pane -t s -p -e -S $((r - 1)) -E $((r - 1)))
  while [ $i -lt ${#line} ]; do
    if [ "${line:i:1}" = $'\e' ]; then
      rest=${line:i}
      seq=${rest%%m*}
      i=$((i + ${#seq} + 1))
      IFS=';' read -ra codes <<<"${seq:2}"
      [ ${#codes[@]} -eq 0 ] && codes=(0)
      for p in "${codes[@]}"; do
        case $p in
          0 | '') fg=39 bg=49 ;;
          3[0-7] | 39 | 9[0-7]) fg=$p ;;
          4[0-7] | 49 | 10[0-7]) bg=$p ;;
        esac
      done
      continue
    fi
    column=$((column + 1))
    if [ $column -eq "$c" ]; then
      echo "$fg $bg"
      return
    fi
    i=$((i + 1))
  done
  echo "$fg $bg"
}

expect_style() {
  local r=$1 c=$2 want=$3 got
  got=$(style_at "$r" "$c")
  [ "$got" = "$want" ] || fail "row $r column $c: expected colours \"$want\", got \"$got\""
}

# After the program ended: status, and the terminal given back clean (normal screen,
# visible cursor, none of the program's screen left).
expect_clean_exit() {
  local status=${1:-0}
  wait_for "EXIT=" || return 1
  screen | grep -qx "EXIT=$status" || fail "expected exit status $status"
  [ "$(tmux -L "$SOCKET" display -p -t s '#{alternate_on}')" = 0 ] || fail "alternate screen left on"
  [ "$(tmux -L "$SOCKET" display -p -t s '#{cursor_flag}')" = 1 ] || fail "cursor left hidden"
  screen | grep -qF "Orvane" && fail "the program's screen was left behind"
  return 0
}

# The text without its trailing spaces.
trimmed() { printf '%s' "${1%"${1##*[! ]}"}"; }
# The prompt line, row 20, without its trailing spaces.
prompt_line() { trimmed "$(row 20)"; }

prompt_is() { [ "$(prompt_line)" = "$1" ]; }
# The prompt line holds the question and, at its end, the typed text.
prompt_echoes() { [[ "$(prompt_line)" == "$1"*"$2" ]]; }
# The Enter after a typed answer was taken: the line changed, or a box refuses the answer.
answer_taken() { ! prompt_echoes "$1" "$2" || row 16 | grep -qF "press <ESC>"; }
# A question that begins with the text and offers a default: "...]:", nothing typed yet.
prompt_offers_default() { [[ "$(prompt_line)" == "$1"*"]:" ]]; }

# Waits until the prompt line holds just the question, freshly asked with nothing typed
# (the editor drops keys typed before it asks).
wait_prompt() {
  local prompt
  prompt=$(trimmed "$1")
  wait_until 600 0.1 prompt_is "$prompt" && return 0
  fail "waited in vain for the question \"$prompt\""
  return 1
}

# Answers the question on the prompt line once it is asked. A typed answer is sent only
# once its echo is on the prompt line, and the call returns only when the Enter has been
# taken (the line changed, or a message box refuses the answer): the same question asked
# again must not be mistaken for the one just answered, whose keys the next question's
# keyboard clearing would drop.
answer() {
  local prompt=$1 text=${2:-} typed
  wait_prompt "$prompt" || return 1
  if [ -z "$text" ]; then
    keys Enter
    return 0
  fi
  type_text "$text"
  prompt=$(trimmed "$prompt")
  typed=$(trimmed "$text")
  wait_until 600 0.05 prompt_echoes "$prompt" "$typed" || true
  keys Enter
  wait_until 600 0.05 answer_taken "$prompt" "$typed" && return 0
  fail "the answer \"$text\" to \"$prompt\" was not taken"
  return 1
}

# Takes the default of a question whose default is not known beforehand: waits for a
# prompt line that begins with the text and ends in "]:", nothing typed yet.
answer_default() {
  if wait_until 600 0.1 prompt_offers_default "$1"; then
    keys Enter
    return 0
  fi
  fail "waited in vain for a question beginning \"$1\""
  return 1
}

# Helpers for driving stavrik in a real terminal: a private tmux server with one 80 x 25
# window, keys typed with send-keys, the screen read with capture-pane. Sourced by the
# stavrik_*_test.sh scripts with the build directory as $1.
set -euo pipefail
export LC_ALL=C.UTF-8

BUILD=$(cd "$1" && pwd)
ORVANE="$BUILD/orvane"
SOCKET_BASE="stavrik-$$-$RANDOM"
SESSIONS=0
SOCKET="$SOCKET_BASE-0"
WORK=$(mktemp -d /tmp/stv.XXXXXX)  # short: picked names with their directory stay short
FAILURES=0

cleanup() {
  tmux -L "$SOCKET" kill-server 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  echo "---- screen:" >&2
  screen >&2 || true
  FAILURES=$((FAILURES + 1))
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

# Waits until the text is on the screen (on the row, when one is given).
wait_for() {
  local text=$1 at_row=${2:-} tries=0
  while [ $tries -lt "${WAIT_TRIES:-600}" ]; do
    if [ -n "$at_row" ]; then
      row "$at_row" | grep -qF -- "$text" && return 0
    else
      screen | grep -qF -- "$text" && return 0
    fi
    sleep 0.1
    tries=$((tries + 1))
  done
  fail "waited in vain for \"$text\"${at_row:+ on row $at_row}"
  return 1
}

# Waits until the text has gone from the screen.
wait_gone() {
  local text=$1 tries=0
  while [ $tries -lt 600 ]; do
    screen | grep -qF -- "$text" || return 0
    sleep 0.1
    tries=$((tries + 1))
  done
  fail "\"$text\" stayed on the screen"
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

# Waits until the prompt line holds just the question, freshly asked with nothing typed
# (the editor drops keys typed before it asks).
wait_prompt() {
  local prompt=$1 tries=0 line
  prompt=${prompt%"${prompt##*[! ]}"}
  while [ $tries -lt 600 ]; do
    line=$(row 20)
    line=${line%"${line##*[! ]}"}
    [ "$line" = "$prompt" ] && return 0
    sleep 0.1
    tries=$((tries + 1))
  done
  fail "waited in vain for the question \"$prompt\""
  return 1
}

# Answers the question on the prompt line once it is asked. A typed answer is sent only
# once its echo is on the prompt line, and the call returns only when the Enter has been
# taken (the line changed, or a message box refuses the answer): the same question asked
# again must not be mistaken for the one just answered, whose keys the next question's
# keyboard clearing would drop.
answer() {
  local prompt=$1 text=${2:-} tries=0 line
  wait_prompt "$prompt" || return 1
  if [ -z "$text" ]; then
    keys Enter
    return 0
  fi
  type_text "$text"
  prompt=${prompt%"${prompt##*[! ]}"}
  local typed=${text%"${text##*[! ]}"}
  while [ $tries -lt 600 ]; do
    line=$(row 20)
    line=${line%"${line##*[! ]}"}
    [[ "$line" == "$prompt"*"$typed" ]] && break
    sleep 0.05
    tries=$((tries + 1))
  done
  keys Enter
  tries=0
  while [ $tries -lt 600 ]; do
    line=$(row 20)
    line=${line%"${line##*[! ]}"}
    [[ "$line" == "$prompt"*"$typed" ]] || return 0
    row 16 | grep -qF "press <ESC>" && return 0
    sleep 0.05
    tries=$((tries + 1))
  done
  fail "the answer \"$text\" to \"$prompt\" was not taken"
  return 1
}

# Takes the default of a question whose default is not known beforehand: waits for a
# prompt line that begins with the text and ends in "]:", nothing typed yet.
answer_default() {
  local start=$1 tries=0 line
  while [ $tries -lt 600 ]; do
    line=$(row 20)
    line=${line%"${line##*[! ]}"}
    if [[ "$line" == "$start"*"]:" ]]; then
      keys Enter
      return 0
    fi
    sleep 0.1
    tries=$((tries + 1))
  done
  fail "waited in vain for a question beginning \"$start\""
  return 1
}

finish() {
  if [ "$FAILURES" -eq 0 ]; then
    echo "$(basename "$0"): all checks passed"
    exit 0
  fi
  echo "$(basename "$0"): $FAILURES check(s) failed" >&2
  exit 1
}

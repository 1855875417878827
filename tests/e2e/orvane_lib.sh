#!/usr/bin/env bash
# Shared by the black-box tests of `orvane report`: a private directory per case, running
# the program, comparing what it wrote, and accounting records built from their fields.
# Sourced with the build directory as $1.
source "$(dirname "${BASH_SOURCE[0]}")/test_lib.sh" "${1:-}"

ORVANE="$BUILD/orvane"
ROOT="$(mktemp -d)"
at_exit 'rm -rf "$ROOT"'
export STAVRIK_TODAY=03/31/1996 STAVRIK_NETWARE=0

problems=0
current=""

# A problem of the current case; the case fails at its end.
fail() {
  echo "FAIL [$current]: $*"
  problems=$((problems + 1))
}

# Starts a test case in a fresh private directory.
begin() {
  current="$1"
  problems=0
  mkdir -p "$ROOT/$1"
  cd "$ROOT/$1" || exit 1
}

# Ends the case: one line of the tally.
end() {
  cd "$ROOT" || exit 1
  rm -rf "${ROOT:?}/$current"
  if [ "$problems" -eq 0 ]; then ok "$current"; else not_ok "$current"; fi
}

# Runs orvane report with the arguments; keeps stdout, stderr and the exit status.
run() {
  "$ORVANE" report "$@" >out.txt 2>err.txt
  status=$?
}

expect_status() {
  [ "$status" -eq "$1" ] || fail "exit status $status, expected $1 (stderr: $(cat err.txt))"
}

expect_stderr() {
  local expected
  expected="$(printf '%s\n' "$1")"
  [ "$(cat err.txt)" = "$expected" ] || fail "stderr '$(cat err.txt)', expected '$1'"
}

# Compares a file with the expected bytes.
expect_file() {
  local file="$1" expected="$2"
  if [ ! -f "$file" ]; then
    fail "$file missing"
  elif ! cmp -s "$file" "$expected"; then
    fail "$file differs from the expected bytes:"
    diff <(cat -A "$expected") <(cat -A "$file") | head -20
  fi
}

# Lines with carriage return and line feed.
crlf() { printf '%s\r\n' "$@"; }

# Bytes from hexadecimal digits.
hex() { printf "$(printf '%s' "$1" | sed 's/../\\x&/g')"; }

# One accounting record: rec TYPE "YY MM DD HH MI SS" CLIENT_HEX [NODE_HEX | "YY MM DD HH MI SS"]
rec() {
  local type="$1" stamp="$2" client="$3" data="${4:-}"
  local bytes="000000000000"
  bytes+="$(printf '%02X' $stamp)"
  bytes+="00000000${client}00$(printf '%02X' "$type")"
  case "$type" in
    3 | 4 | 5) bytes+="00000001${data}" ;;
    6) bytes+="000000000000" ;;
    8 | 9) bytes+="$(printf '%02X' $data)" ;;
  esac
  hex "$bytes"
}

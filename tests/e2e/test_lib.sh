# The common part of the end-to-end tests, sourced by stavrik_lib.sh, faults_lib.sh and
# orvane_lib.sh with the build directory as $1: the build directory, clean-up at exit, the
# tally of checks with the exit status from it, and waiting for a condition.

BUILD=$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)

passed=0 failed=0 skipped=0
cleanups=()

# at_exit COMMAND: run when the test ends, the last registered first (the list is
# cleanups; a test may add to it directly).
at_exit() { cleanups+=("$1"); }
run_cleanups() {
  local i
  for ((i = ${#cleanups[@]} - 1; i >= 0; i--)); do eval "${cleanups[i]}" || true; done
}
trap run_cleanups EXIT

ok() {
  echo "ok - $1"
  passed=$((passed + 1))
}
not_ok() {
  echo "not ok - $1${2:+: $2}"
  failed=$((failed + 1))
}
skip() {
  echo "skip - $1: $2"
  skipped=$((skipped + 1))
}

# check NAME COMMAND...: one line of the tally from whether the command holds.
check() {
  local name=$1
  shift
  if "$@"; then ok "$name"; else not_ok "$name" "$*"; fi
}

# wait_until TRIES PAUSE COMMAND...: true as soon as the command holds, tried TRIES times
# PAUSE seconds apart (generous: the machine may be busy); false when it never did.
wait_until() {
  local tries=$1 pause=$2 i
  shift 2
  for ((i = 0; i < tries; i++)); do
    "$@" && return 0
    sleep "$pause"
  done
  return 1
}

# The tally, and the test's exit status from it. Tests that count only their failures
# (fail in stavrik_lib.sh) end with "all checks passed".
finish() {
  local tally="$passed passed, $failed failed, $skipped skipped"
  [ $((passed + failed + skipped)) -eq 0 ] && tally="all checks passed"
  echo "$(basename "$0"): $tally"
  [ "$failed" -eq 0 ] && exit 0
  exit 1
}

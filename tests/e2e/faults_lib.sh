# Shared by the fault tests (sourced, not run): the programs of the build directory given
# as $1, and a scratch directory that an unprivileged user can enter.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/test_lib.sh" "${1:-}"
build=$BUILD
orvane=$build/orvane
stavrik=$build/stavrik
scratch=$(mktemp -d "${TMPDIR:-/tmp}/orvane-faults.XXXXXX")
chmod 755 "$scratch"
at_exit 'rm -rf "$scratch"'

for name in $(env | sed -n 's/^\(STAVRIK_[A-Z_]*\)=.*/\1/p'); do unset "$name"; done
export STAVRIK_TODAY=03/31/1996
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

# A fresh directory of the scratch area, entered by the unprivileged user too.
new_dir() {
  local dir=$scratch/$1
  rm -rf "$dir"
  mkdir -p "$dir"
  chmod 755 "$dir"
  echo "$dir"
}

# run DIR COMMAND...: runs the command in DIR with no terminal; sets status, out and err
# (the texts of standard output and error). A status above 128 is a signal: a crash.
run() {
  local dir=$1
  shift
  local capture=$scratch/.capture
  mkdir -p "$capture"
  (cd "$dir" && "$@" </dev/null >"$capture/out" 2>"$capture/err")
  status=$?
  out=$(cat "$capture/out")
  err=$(cat "$capture/err")
}

# Runs as an unprivileged user (root passes every permission check), or as is when the
# tests do not run as root.
unprivileged() {
  if [ "$(id -u)" -eq 0 ]; then
    setpriv --reuid=65534 --regid=65534 --clear-groups -- "$@"
  else
    "$@"
  fi
}

# True when the unprivileged user can run the programs from where they were built.
unprivileged_can_run() {
  unprivileged test -x "$orvane" 2>/dev/null && unprivileged "$orvane" --version >/dev/null 2>&1
}

contains() { [[ $1 == *"$2"* ]]; }
same_file() { cmp -s "$1" "$2"; }
no_temporaries() { ! ls -A "$1" | grep -q '^\.orvane-'; }

# A month of accounting data for 25 stations (about 68 KB), the same bytes every time.
make_month() {
  "$orvane" generate --seed 7 --stations 25 --days 28 --start 03/04/96 -o "$1" "${@:2}"
}

#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer) in build-fuzz and runs each for the given number of seconds
# (default 20), starting from its seed corpus in fuzz/corpus/<name>. Fails on the first
# finding; the input that caused it is kept in build-fuzz/findings/. The executions of
# every target are listed at the end (and kept in build-fuzz/fuzz-figures.txt).
#
#   scripts/fuzz.sh [seconds] [target...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
shift || true
case $seconds in '' | *[!0-9]*) echo "fuzz.sh: seconds must be a whole number" >&2; exit 2 ;; esac

for tool in clang clang++; do
  command -v "$tool" >/dev/null || { echo "fuzz.sh: $tool is not installed" >&2; exit 1; }
done

dir=$PWD/build-fuzz
echo "== fuzz build ($dir, clang)"
CC=clang CXX=clang++ cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DORVANE_FUZZ=ON -DORVANE_TESTS=OFF >/dev/null
ninja -C "$dir" -j 2 orvane_fuzzers

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for source in fuzz/*_fuzz.cc; do targets+=("$(basename "$source" .cc)"); done
fi

# Longest input each target is given: whole analyses need room for many records, alias
# files for thousands of lines.
max_len() {
  case $1 in
    analysis_fuzz) echo 16384 ;;
    alias_fuzz) echo 65536 ;;
    text_fuzz) echo 16384 ;;
    *) echo 1024 ;;
  esac
}

mkdir -p "$dir/findings" "$dir/corpus" "$dir/logs"
figures=$dir/fuzz-figures.txt
: >"$figures"
export ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
for target in "${targets[@]}"; do
  name=${target%_fuzz}
  seeds=$PWD/fuzz/corpus/$name
  corpus=$dir/corpus/$name
  log=$dir/logs/$name.log
  mkdir -p "$corpus"
  echo "== fuzz $target for ${seconds}s"
  if "$dir/$target" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 \
      -max_len="$(max_len "$target")" -print_final_stats=1 \
      -artifact_prefix="$dir/findings/$name-" "$corpus" "$seeds" >"$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    echo "$target: ${runs:-?} executions in ${seconds}s, no finding" | tee -a "$figures"
  else
    status=1
    echo "$target: FINDING (log $log)" | tee -a "$figures"
    grep -E "ERROR|runtime error|SUMMARY|Test unit written" "$log" | head -20 || true
  fi
done
echo "== fuzz figures"
cat "$figures"
exit $status

#!/usr/bin/env bash
# Builds Orvane twice (optimised, and with AddressSanitizer + UndefinedBehaviorSanitizer)
# and runs every test in both builds, the analysis pass's threads under ThreadSanitizer
# (a third build of that test alone), then fuzzes each target (ORVANE_FUZZ_SECONDS,
# default 20).
# Installs the packages it needs first (scripts/setup.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc 2>/dev/null || echo 2)
# Minutes and seconds since the start, so that a slow stage shows in CI's log.
elapsed() { printf '%dm%02ds' $((SECONDS / 60)) $((SECONDS % 60)); }

for variant in release asan; do
  dir=build-test-$variant
  # CI builds with warnings as errors, whatever a local cache says.
  flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANE_WERROR=ON)
  [ "$variant" = asan ] && flags+=(-DORVANE_SANITIZE=ON)
  echo "== $variant build (at $(elapsed))"
  cmake -S . -B "$dir" -G Ninja "${flags[@]}" >/dev/null
  ninja -C "$dir" -j "$jobs"
  echo "== $variant tests (at $(elapsed))"
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir "$dir" --output-on-failure -j "$jobs"
done
# The analysis pass on two threads and the listing's writer thread under ThreadSanitizer:
# their tests and the layers they need, nothing else.
echo "== tsan build of the threads (at $(elapsed))"
cmake -S . -B build-test-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANE_WERROR=ON \
  -DORVANE_TSAN=ON >/dev/null
ninja -C build-test-tsan -j "$jobs" threads_tests
echo "== tsan test (at $(elapsed))"
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 build-test-tsan/threads_tests
echo "== fuzzing (at $(elapsed))"
bash scripts/fuzz.sh "${ORVANE_FUZZ_SECONDS:-20}"
echo "== all tests passed in $(elapsed)"

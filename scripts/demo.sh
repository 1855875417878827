#!/usr/bin/env bash
# Builds Orvane, generates a month of demo accounting data and analyses it with the batch
# command, printing where the report went.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANE_TESTS=OFF >/dev/null
ninja -C build orvane stavrik >/dev/null
rm -rf demo && mkdir -p demo
cd demo
../build/orvane generate --seed 7 --stations 25 --days 28 --start 03/04/96 -o MARCH96.DAT
export STAVRIK_TODAY=03/31/1996
../build/orvane report MARCH96.DAT --format text
echo "Demo directory: $(pwd)"

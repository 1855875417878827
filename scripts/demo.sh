#!/usr/bin/env bash
# Builds Orvane (installing the packages it needs first, scripts/setup.sh), lays out a demo
# directory (the stavrik program file, its help file, a month of generated accounting data
# and sample alias files naming some of its stations and users) and starts stavrik there,
# with today's date set so that the defaults fit the data: F2 at the first question picks
# MARCH96.DAT, Enter at each further question takes its default, and Y confirms, which
# analyses March 1996 into PC.CSV.
#
#   scripts/demo.sh           the interactive analyser in demo/ (needs an 80 x 25 terminal)
#   scripts/demo.sh --batch   the same analysis by `orvane report` in demo-batch/, without a
#                             screen; the files of an interactive run are left alone
# The laid-out files are written afresh on each run; reports of earlier runs stay.
set -euo pipefail
mode=${1:-}
case "$mode" in
  "") dir=demo ;;
  --batch) dir=demo-batch ;;
  *) echo "usage: scripts/demo.sh [--batch]" >&2; exit 2 ;;
esac
cd "$(dirname "$0")/.."
bash scripts/setup.sh
echo "== building orvane and stavrik in build/"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANE_TESTS=OFF \
  --log-level=WARNING
ninja -C build -j "$(nproc 2>/dev/null || echo 2)" orvane stavrik

mkdir -p "$dir"
cp build/stavrik build/velt.hlp "$dir"/
cd "$dir"
../build/orvane generate --seed 7 --stations 25 --days 28 --start 03/04/96 -o MARCH96.DAT

# Names for the first stations and users that log in, keys taken from the data itself.
logins=$(../build/orvane dump MARCH96.DAT | awk '$8 == "login" { print $6, $5 }')
rooms=(Reception Library Accounts Warehouse "Sales desk" Laboratory)
people=("Ann Baker" "Carl Dunn" "Eva Frost" "Gil Hart" "Ida James" "Kim Lowe")
printf '%s\n' "$logins" | awk -v n=${#rooms[@]} 'c < n && !seen[$1]++ { print $1; c++ }' |
  paste -d= - <(printf '%s\n' "${rooms[@]}") | sed 's/$/\r/' >PCALIAS.VLT
printf '%s\n' "$logins" | awk -v n=${#people[@]} 'c < n && !seen[$2]++ { print $2; c++ }' |
  paste -d= - <(printf '%s\n' "${people[@]}") | sed 's/$/\r/' >USRALIAS.VLT

export STAVRIK_TODAY=03/31/1996
if [ "$mode" = --batch ]; then
  ../build/orvane report MARCH96.DAT --format text
  echo "Demo directory: $(pwd)"
  exit 0
fi
echo "Starting stavrik in $(pwd), today being $STAVRIK_TODAY."
echo "F2 picks MARCH96.DAT at the first question; Enter takes each default; Y confirms."
exec ./stavrik

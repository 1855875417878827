#!/usr/bin/env bash
# Builds Orvane, lays out a demo directory (the stavrik program file, its help file, a
# month of generated accounting data and sample alias files naming some of its stations
# and users) and starts stavrik there, with today's date set so that the defaults fit the
# data: take every default to analyse March 1996.
#
#   scripts/demo.sh           the interactive analyser (needs an 80 x 25 terminal)
#   scripts/demo.sh --batch   the same analysis by `orvane report`, without a screen
set -euo pipefail
mode=${1:-}
case "$mode" in
  "" | --batch) ;;
  *) echo "usage: scripts/demo.sh [--batch]" >&2; exit 2 ;;
esac
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANE_TESTS=OFF >/dev/null
ninja -C build -j 2 orvane stavrik >/dev/null

rm -rf demo && mkdir -p demo
cp build/stavrik build/velt.hlp demo/
cd demo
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
echo "Starting stavrik in $(pwd) (today is $STAVRIK_TODAY; Enter takes each default)."
exec ./stavrik

#!/usr/bin/env bash
# Runs two builds of orvane on the same varied analyses and compares every file they write
# (report, boot.log, trace.log) and what they print, byte for byte. For checking that a
# speed-up changes no result:
#
#   bench/compare_reports.sh OLD/orvane NEW/orvane [WORKDIR]
#
# The data comes from `orvane generate` (of the new build) and is deleted afterwards, unless
# a WORKDIR is given: there data and the old build's results are kept and reused.
set -euo pipefail
old=$(realpath "$1")
new=$(realpath "$2")
work=${3:-}
if [ -z "$work" ]; then
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
fi
mkdir -p "$work/data"
export STAVRIK_TODAY=12/31/1999

gen() {  # gen NAME OPTIONS...
  local name=$1
  shift
  [ -f "$work/data/$name" ] || "$new" generate "$@" -o "$work/data/$name" >/dev/null
}
gen small.dat --seed 1
gen mixed.dat --seed 2 --stations 300 --records 200000 --boots 5 --other-share 0.05 \
  --corrupt-share 0.05 --truncate 7
gen users.dat --seed 3 --stations 200 --users 50 --records 100000 --start 05/01/96
gen crowd.dat --seed 4 --stations 3000 --records 300000 --start 01/01/95
gen wrap.dat --seed 5 --stations 40 --days 90 --start 11/15/99
gen single.dat --seed 6 --stations 1 --sessions-per-day 40 --records 50000 --start 02/01/97

# Aliases: lower-case keys, duplicates (the first counts), short and over-long keys, skipped
# lines, CR LF and LF endings, user keys with a tail.
aliases() {  # aliases DUMPFILE: alias lines for the addresses and IDs seen in a dump
  awk 'NR > 2 && $4 ~ /^[34]$/ { print $6 }' "$1" | sort -u | awk 'NR <= 400' |
    awk '{ k = (NR % 3 == 0) ? tolower($1) : $1;
           printf "%s=Station %d is here, a long name\r\n", k, NR;
           if (NR % 7 == 0) printf "%s=duplicate %d\n", $1, NR;
           if (NR % 11 == 0) printf "=no key\n\nno equals sign\n%s=short key\n", substr($1, 1, 6) }'
}
user_aliases() {
  awk 'NR > 2 && $4 ~ /^[34]$/ { print $5 }' "$1" | sort -u |
    awk '{ printf "%sTAIL=user %d\n", (NR % 2 ? tolower($1) : $1), NR }'
}
"$new" dump "$work/data/crowd.dat" >"$work/crowd.dump"
"$new" dump "$work/data/users.dat" >"$work/users.dump"
"$new" dump "$work/data/mixed.dat" >"$work/mixed.dump"
trace=$(awk 'NR > 2 && $4 == 3 { print $6; exit }' "$work/mixed.dump")

cases=(
  "small-pc-csv|small.dat"
  "small-user-text|--by user --format text small.dat"
  "mixed-trace-adjust|--format text --trace $trace --prime-start 07:30 --prime-end 17:45 --adjust mixed.dat"
  "two-files-user-alias|--by user --merge inclusive mixed.dat users.dat"
  "crowd-alias-window|--start 01/05/95 --end 01/20/95 crowd.dat"
  "crowd-user|--by user --format text crowd.dat"
  "wrap|--format text wrap.dat"
  "odd-prime|--prime-start .5:10 --prime-end 17:0. --working-days 0 single.dat"
  "reversed-prime|--prime-start 17:00 --prime-end 08:00 --by user single.dat mixed.dat"
  "three-files-trace|--trace ${trace:0:8} users.dat single.dat small.dat"
)

failed=0
for spec in "${cases[@]}"; do
  name=${spec%%|*}
  args=${spec#*|}
  for side in old new; do
    dir="$work/$name.$side"
    # In a kept WORKDIR the old build's results are reused.
    [ $side = old ] && [ -f "$dir/stdout.txt" ] && continue
    rm -rf "$dir" && mkdir -p "$dir"
    for f in "$work"/data/*.dat; do ln -s "$f" "$dir/$(basename "$f")"; done
    case $name in
      *alias*) aliases "$work/crowd.dump" >"$dir/PCALIAS.VLT"
               user_aliases "$work/users.dump" >"$dir/USRALIAS.VLT" ;;
    esac
    bin=$old
    [ $side = new ] && bin=$new
    # shellcheck disable=SC2086
    (set +e; cd "$dir" && "$bin" report $args >stdout.txt 2>stderr.txt; echo "exit $?" >>stdout.txt)
  done
  if diff -r "$work/$name.old" "$work/$name.new" >/dev/null; then
    echo "same      $name"
  else
    echo "DIFFERENT $name"
    diff -r "$work/$name.old" "$work/$name.new" | head -5 || true
    failed=1
  fi
done
exit $failed

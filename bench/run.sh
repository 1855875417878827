#!/usr/bin/env bash
# Orvane's analysis against the cost of reading its input. Generates its data with
# `orvane generate` into a temporary directory (removed afterwards), measures the floor in
# the same run and prints each figure as a ratio against its floor:
#
#   bench/run.sh [BUILD_DIR] [--records N] [--runs N] [--keep DIR]
#
# BUILD_DIR holds orvane (and stavrik, for the terminal figure); without it the script
# builds build-bench in Release. --records sets the size of the large file (10000000, about
# 320 MB; the other files scale with it), --runs the timed runs of each command (5, the
# median is taken), --keep a directory for the data, kept and reused between runs.
#
# Figures (targets in brackets):
#   1. orvane report --threads 1 on the large file, 2500 stations, against one warm read
#      of the same file with cat [at most 4.5x]
#   1b. the same on both cores (--threads 2) against cat [at most 3x wall], its CPU time
#      against the one-thread pass's [at most 1.3x]
#   2. the one-thread pass with 2500 stations against 1 station: cost per event does not
#      grow with the table [within 1.3x]
#   3. a report of 2500 stations with 2501 aliases against one without [within 1.5x]
#   4. the analysis inside stavrik on a terminal (tmux), which runs on one thread, against
#      orvane report --threads 1 on the same file [within 1.2x]; "not measured" when the
#      build has no interactive stavrik
#   5. peak memory of orvane report at a tenth of the records and at all of them [flat,
#      under 16 MB]
#   6. orvane usage --per day and orvane sessions as CSV, JSON Lines and SQLite on the
#      large file against orvane report on it [1.5x, 3x, 3.5x, 15x], each with its peak
#      memory against the report's [flat, but for what the database keeps]; each run
#      writes a new file (the last run's is removed first, untimed)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)

build=""
records=10000000
runs=5
keep=""
while [ $# -gt 0 ]; do
  case $1 in
    --records) records=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --keep) keep=$2; shift 2 ;;
    -h | --help) sed -n '2,30p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) build=$1; shift ;;
  esac
done

if [ -z "$build" ]; then
  build="$root/build-bench"
  # GCC 12 at -O3 warns falsely (-Wrestrict) inside libstdc++'s string concatenation; the
  # warning is not an error here so that the optimised build goes through.
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVANE_TESTS=OFF \
    -DCMAKE_CXX_FLAGS=-Wno-restrict >/dev/null
  ninja -C "$build" -j 2 orvane stavrik >/dev/null
fi
build=$(cd "$build" && pwd)
orvane="$build/orvane"
[ -x "$orvane" ] || { echo "no orvane in $build" >&2; exit 1; }

if [ -n "$keep" ]; then
  mkdir -p "$keep"
  work=$(cd "$keep" && pwd)
else
  work=$(mktemp -d)
fi
socket="orvane-bench-$$"
cleanup() { [ -n "$keep" ] || rm -rf "$work"; }
trap cleanup EXIT

export STAVRIK_TODAY=12/31/1999 STAVRIK_NETWARE=0 LC_ALL=C

# --- Measuring ---------------------------------------------------------------------------

now() { date +%s%N; }

# Medians of the runs of a command: "WALL CPU" in seconds, CPU being user + system time
# (steadier than the wall clock on a machine shared with other work). The command runs once
# before, untimed, so that its input is in the page cache. With FRESH naming a file, that
# file is removed, untimed, before every run, so that the command writes a new one.
median_times() {
  local i
  "$@" >/dev/null 2>&1
  : >"$work/times"
  for ((i = 0; i < runs; i++)); do
    [ -z "${FRESH:-}" ] || rm -f "$FRESH"
    { time "$@" >/dev/null 2>&1; } 2>>"$work/times"
  done
  awk '{ wall[NR] = $1; cpu[NR] = $2 + $3 }
       function median(a, n,   i, j, t) {
         for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
         return a[int((n + 1) / 2)]
       }
       END { printf "%.3f %.3f", median(wall, NR), median(cpu, NR) }' "$work/times"
}
TIMEFORMAT='%3R %3U %3S'

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }'; }

# Peak resident memory in kilobytes of orvane report run in a directory: peak_kb DIR ARGS...
# (COMMAND=sessions or usage measures that command instead).
peak_kb() {
  local dir=$1
  shift
  if [ -x /usr/bin/time ]; then
    (cd "$dir" && /usr/bin/time -f %M -o "$work/peak" "$orvane" "${COMMAND:-report}" "$@" \
      >/dev/null 2>&1)
    cat "$work/peak"
    return
  fi
  # Without GNU time: a wrapper that runs the command and asks for its child's usage.
  if [ ! -x "$work/peak_rss" ]; then
    c++ -O2 -o "$work/peak_rss" "$here/peak_rss.cc"
  fi
  (cd "$dir" && "$work/peak_rss" "$orvane" "${COMMAND:-report}" "$@" 2>/dev/null | tail -n 1)
}

listing_in() {  # listing_in DIR COMMAND ARGS...: one orvane sessions or usage in DIR
  local dir=$1
  shift
  (cd "$dir" && "$orvane" "$@")
}

report_in() {  # report_in DIR [OPTIONS] FILE: one orvane report in DIR
  local dir=$1
  shift
  (cd "$dir" && "$orvane" report "$@")
}

# --- Data --------------------------------------------------------------------------------

generate() {  # generate FILE OPTIONS...: once, kept with --keep
  local file=$1
  shift
  [ -s "$work/$file" ] || "$orvane" generate --seed 1996 --start 01/01/93 "$@" \
    -o "$work/$file" >/dev/null
}

small=$((records / 10))
aliased=$((records / 50))
echo "Generating data ($records records) in $work ..."
generate B2500.DAT --stations 2500 --records "$records"
# One station with as many sessions a day as 2500 have: the same records, one entry.
generate B1.DAT --stations 1 --sessions-per-day 5000 --records "$records"
generate S2500.DAT --stations 2500 --records "$small"
generate A2500.DAT --stations 2500 --records "$aliased"

for name in big one small plain aliased; do mkdir -p "$work/$name"; done
ln -sf ../B2500.DAT "$work/big/B2500.DAT"
ln -sf ../B1.DAT "$work/one/B1.DAT"
ln -sf ../S2500.DAT "$work/small/S2500.DAT"
ln -sf ../A2500.DAT "$work/plain/A2500.DAT"
ln -sf ../A2500.DAT "$work/aliased/A2500.DAT"

# 2501 aliases for the stations of the aliased file: one for every station, in descending
# key order so that a search from the first alias goes far, and one that matches none.
report_in "$work/plain" A2500.DAT >/dev/null
grep -o '"[0-9A-F]\{12\}"' "$work/plain/PC.CSV" | tr -d '"' | sort -r >"$work/stations"
awk '{ printf "%s=Station %d\r\n", $1, NR } END { print "FFFFFFFFFFFF=No such station\r" }' \
  "$work/stations" >"$work/aliased/PCALIAS.VLT"
stations=$(wc -l <"$work/stations")
aliases=$(wc -l <"$work/aliased/PCALIAS.VLT")

# --- Figures -----------------------------------------------------------------------------

echo "Timing (median of $runs runs) ..."
read -r t_read c_read <<<"$(median_times cat "$work/B2500.DAT")"
read -r t_big1 c_big1 <<<"$(median_times report_in "$work/big" --threads 1 B2500.DAT)"
read -r t_big c_big <<<"$(median_times report_in "$work/big" --threads 2 B2500.DAT)"
read -r t_one c_one <<<"$(median_times report_in "$work/one" --threads 1 B1.DAT)"
read -r t_plain c_plain <<<"$(median_times report_in "$work/plain" A2500.DAT)"
read -r t_aliased c_aliased <<<"$(median_times report_in "$work/aliased" A2500.DAT)"
grep -q 'Station 1 *"' "$work/aliased/PC.CSV" || echo "warning: the aliases were not used" >&2
peak_small=$(peak_kb "$work/small" S2500.DAT)
peak_big=$(peak_kb "$work/big" B2500.DAT)

# stavrik on a terminal: the same analysis through its dialogue, every default taken.
stavrik_figure() {
  local dir="$work/terminal"
  command -v tmux >/dev/null || { echo "no tmux" >&2; return 1; }
  [ -x "$build/stavrik" ] && [ -f "$build/velt.hlp" ] || { echo "no stavrik built" >&2; return 1; }
  mkdir -p "$dir"
  cp "$build/stavrik" "$build/velt.hlp" "$dir/"
  ln -sf ../B2500.DAT "$dir/B2500.DAT"
  bash "$here/stavrik_analysis.sh" "$socket" "$dir" B2500.DAT "$runs"
}
t_terminal=""
if t_terminal=$(stavrik_figure 2>"$work/stavrik.log"); then
  t_batch=$t_big1
  terminal_line=$(printf '%-50s %6.3f / %6.3f s %6sx   %-27s %s' \
    "4. stavrik in tmux vs orvane report --threads 1" "$t_terminal" "$t_batch" \
    "$(ratio "$t_terminal" "$t_batch")" "" "<= 1.2")
else
  terminal_line=$(printf '%-50s %s' "4. stavrik in tmux vs orvane report --threads 1" \
    "not measured: $(tail -n 1 "$work/stavrik.log" 2>/dev/null || echo "no stavrik")")
fi

size_mb=$(du -m --apparent-size "$work/B2500.DAT" | cut -f1)
line() {  # line LABEL WALL FLOOR CPU CPUFLOOR TARGET
  printf '%-50s %6.3f / %6.3f s %6sx   %6.3f / %6.3f s %6sx   %s\n' "$1" "$2" "$3" \
    "$(ratio "$2" "$3")" "$4" "$5" "$(ratio "$4" "$5")" "$6"
}
echo
echo "Machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'),"\
  "load $(cut -d' ' -f1-3 /proc/loadavg); $(date -u +%Y-%m-%d)"
echo "Large file: $records records, $size_mb MB; aliases: $aliases for $stations stations"
echo
printf '%-50s %-27s %-27s %s\n' "figure" "wall time / floor, ratio" "CPU time / floor, ratio" \
  "target"
line "1. orvane report --threads 1 vs cat of the file" "$t_big1" "$t_read" "$c_big1" "$c_read" \
  "<= 4.5"
# Wall time against the read, CPU time against the one-thread pass.
line "1b. the same on both cores (--threads 2)" "$t_big" "$t_read" "$c_big" "$c_big1" \
  "<= 3 wall, <= 1.3 CPU of 1."
line "2. one thread, 2500 stations vs 1 station" "$t_big1" "$t_one" "$c_big1" "$c_one" "<= 1.3"
line "3. $((aliased / 1000))k records, $aliases aliases vs none" "$t_aliased" "$t_plain" \
  "$c_aliased" "$c_plain" "<= 1.5"
echo "$terminal_line"
printf '%-50s %6.1f / %6.1f MB %6sx   %-27s %s\n' "5. peak memory, $records vs $small records" \
  "$(awk -v k="$peak_big" 'BEGIN { print k / 1024 }')" \
  "$(awk -v k="$peak_small" 'BEGIN { print k / 1024 }')" "$(ratio "$peak_big" "$peak_small")" "" \
  "flat, < 16 MB"

# 6. The listings beyond the report, on the large file, against the report in the same run.
listings=(
  "usage --per day|usage --per day B2500.DAT -o U.CSV|<= 1.5"
  "sessions --format csv|sessions --format csv B2500.DAT -o S.CSV|<= 3"
  "sessions --format jsonl|sessions --format jsonl B2500.DAT -o S.JSONL|<= 3.5"
  "sessions --format sqlite|sessions --format sqlite B2500.DAT -o S.DB|<= 15"
)
for entry in "${listings[@]}"; do
  IFS='|' read -r label arguments target <<<"$entry"
  read -ra words <<<"$arguments"
  # Each run writes a new file: replacing the last run's would add the kernel's freeing of
  # the old one (about a quarter of a second for the 1 GB of JSON Lines here), which is the
  # cost of the file replaced, not of the listing.
  read -r t_list c_list <<<"$(FRESH="$work/big/${words[-1]}" \
    median_times listing_in "$work/big" "${words[@]}")"
  line "6. $label vs orvane report" "$t_list" "$t_big" "$c_list" "$c_big" "$target"
  peak_list=$(COMMAND=${words[0]} peak_kb "$work/big" "${words[@]:1}")
  printf '%-50s %6.1f / %6.1f MB %6sx   %-27s %s\n' "   peak memory, vs orvane report" \
    "$(awk -v k="$peak_list" 'BEGIN { print k / 1024 }')" \
    "$(awk -v k="$peak_big" 'BEGIN { print k / 1024 }')" "$(ratio "$peak_list" "$peak_big")" "" \
    "flat"
done
rm -f "$work/big/U.CSV" "$work/big/S.CSV" "$work/big/S.JSONL" "$work/big/S.DB"

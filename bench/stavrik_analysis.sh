#!/usr/bin/env bash
# Times the analysis inside stavrik on a real terminal: a private tmux server with one
# 80 x 25 window, the dialogue answered with the file name and every default. The time is
# that of the pass (from the confirming "Y" until boot.log is closed) and of the report
# (from the "N" to the question on period adjustment until the report is written), without
# the time the question waits for its answer. Prints the median of the runs in seconds.
#
#   bench/stavrik_analysis.sh SOCKET DIR FILE RUNS
#
# DIR holds stavrik, velt.hlp and FILE. Fails with a one-line reason on stderr when stavrik
# cannot be driven so.
set -euo pipefail
base=$1 dir=$2 file=$3 runs=$4
socket=$base
report=PC.CSV  # every default taken: by PC, CSV

tm() { tmux -L "$socket" "$@"; }
row() { tm capture-pane -t s -p 2>/dev/null | sed -n "${1}p" | sed 's/ *$//'; }
now() { date +%s%N; }

# When a file was last written, in nanoseconds.
written() { stat -c %.9Y "$1" | tr -d .; }

# Waits up to the seconds given until the row holds the text, looking every pause seconds
# (none by default); false when it never does.
wait_row() {
  local r=$1 text=$2 seconds=$3 pause=${4:-0} deadline
  deadline=$(($(now) + seconds * 1000000000))
  while [ "$(now)" -lt "$deadline" ]; do
    case $(row "$r") in *"$text"*) return 0 ;; esac
    [ "$pause" = 0 ] || sleep "$pause"
  done
  return 1
}

one_run() {
  # A server of its own for every run: one just ended may still be going away.
  socket="$base-$1"
  tm -f /dev/null new-session -d -s s -x 80 -y 25 -c "$dir" \
    "env TERM=tmux-256color ./stavrik"
  if ! wait_row 20 "Specify source file:" 10; then
    echo "stavrik asked for no source file (not the interactive program?)" >&2
    return 1
  fi
  tm send-keys -t s -l "$file"
  tm send-keys -t s Enter
  # Every further question takes its default, until the parameters are confirmed.
  local answered="" line deadline=$(($(now) + 60000000000))
  while ! row 21 | grep -qF "All parameters entered correctly? (Y/N)"; do
    [ "$(now)" -lt "$deadline" ] || { echo "the dialogue did not reach its confirmation" >&2; return 1; }
    line=$(row 20)
    case $line in
      *"]:" | *"(return to continue):")
        if [ "$line" != "$answered" ]; then
          tm send-keys -t s Enter
          answered=$line
        fi
        ;;
    esac
  done
  # The times are taken from the files: boot.log is written when the pass closes it and the
  # report when it is complete, so the screen is read only slowly, not to steal the
  # processor from the analysis.
  local start asked
  rm -f "$dir/boot.log"
  start=$(now)
  tm send-keys -t s y
  wait_row 21 "Do you want periods adjusted" 600 0.05 || { echo "the analysis did not end" >&2; return 1; }
  asked=$(now)
  tm send-keys -t s n
  wait_row 17 "Hit any key to EXIT" 600 0.05 || { echo "the report was not written" >&2; return 1; }
  [ -s "$dir/boot.log" ] || { echo "the data has no server boot: no time for the pass" >&2; return 1; }
  echo $(($(written "$dir/boot.log") - start + $(written "$dir/$report") - asked))
  tm send-keys -t s x
}

times=()
for ((i = 0; i <= runs; i++)); do
  # Each run's server is ended here: one_run runs in a subshell of its own.
  t=$(one_run "$i") || { tmux -L "$base-$i" kill-server 2>/dev/null; exit 1; }
  tmux -L "$base-$i" kill-server 2>/dev/null || true
  [ "$i" -gt 0 ] && times+=("$t")  # the first run warms the cache
done
tm kill-server 2>/dev/null || true
printf '%s\n' "${times[@]}" | sort -n |
  awk '{ t[NR] = $1 } END { printf "%.3f\n", t[int((NR + 1) / 2)] / 1e9 }'

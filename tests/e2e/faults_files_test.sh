#!/usr/bin/env bash
# Faults around the files orvane writes and reads, with real processes: symbolic links
# planted in the place of every output, kill -9 at points of the pass and of the report
# write, two runs at once in one directory, permissions of the files replaced, pipes and
# huge alias files, a send that hangs or is missing, and names full of control bytes.
# After every end of a run each file is the old one or a complete new one, and no
# temporary file outlives the next run.
source "$(dirname "$0")/faults_lib.sh"

source_dir=$(new_dir sources)
make_month "$source_dir/MAR96.DAT"
make_month "$source_dir/BOOTS.DAT" --boots 200
busy=0000C03C6EF2  # a station of the month with 49 sessions
# The month then a hole of zeros that the pass reads as records it skips: a pass of a
# second or more, long enough to act on the run while it reads.
cp "$source_dir/MAR96.DAT" "$source_dir/SLOW.DAT"
truncate -s 1G "$source_dir/SLOW.DAT"

# A directory with the sources, an older report, boot.log and trace.log.
prepared() {
  local dir
  dir=$(new_dir "$1")
  ln -s "$source_dir"/*.DAT "$dir/"
  printf 'an older report\r\n' >"$dir/PC.CSV"
  printf 'an older boot.log\r\n' >"$dir/boot.log"
  printf 'an older trace.log\r\n' >"$dir/trace.log"
  mkdir "$dir/.old"
  cp "$dir/PC.CSV" "$dir/boot.log" "$dir/trace.log" "$dir/.old/"
  echo "$dir"
}
unchanged() { same_file "$1/$2" "$1/.old/$2"; }

# The files of one complete run of each source, traced, as references: the report, boot.log
# and the run's trace.log section (trace.log starts empty).
reference() {  # NAME SOURCE
  local dir
  dir=$(new_dir "ref-$1")
  ln -s "$source_dir/$2" "$dir/"
  (cd "$dir" && "$orvane" report "$2" --trace "$busy" >/dev/null)
  echo "$dir"
}
ref_month=$(reference month MAR96.DAT)
ref_boots=$(reference boots BOOTS.DAT)
ref_slow=$(reference slow SLOW.DAT)

# --- A send that never returns, under the full minute: started first, checked last.
minute_bin=$(new_dir minute-bin)
printf '#!/bin/sh\nsleep 600\n' >"$minute_bin/send"
chmod 755 "$minute_bin/send"
minute_dir=$(prepared send-minute)
minute_start=$SECONDS
(cd "$minute_dir" && STAVRIK_NETWARE=1 PATH="$minute_bin:$PATH" timeout 300 \
  "$orvane" report MAR96.DAT --notify SUPERVISOR >out 2>err; echo $? >status) &
minute_job=$!

# --- Symbolic links in the place of each output, pointing at a file of the user's or
# nowhere. Nothing is written through them and the run ends before any analysis.
dir=$(prepared links)
printf "the user's file\n" >"$dir/mine.txt"
cp "$dir/mine.txt" "$dir/.old/mine.txt"
link_case() {  # WHAT LINK TARGET STATUS MESSAGE ARGS...
  local what=$1 link=$2 target=$3 want=$4 message=$5
  shift 5
  rm -f "$dir/$link"
  ln -s "$target" "$dir/$link"
  run "$dir" "$orvane" report MAR96.DAT "$@"
  check "$what link to $target: exit $want with the message" \
    eval '[ "$status" -eq "$want" ] && contains "$err" "$message"'
  check "$what link to $target: nothing written through it" \
    eval 'unchanged "$dir" mine.txt && [ ! -e "$dir/nowhere" ] && [ -L "$dir/$link" ]'
  rm -f "$dir/$link"
  cp "$dir/.old/$link" "$dir/$link" 2>/dev/null || true
  check "$what link to $target: the other files as they were" \
    eval 'unchanged "$dir" PC.CSV && unchanged "$dir" boot.log && unchanged "$dir" trace.log'
}
for target in mine.txt nowhere; do
  link_case "-o" OUT.CSV "$target" 2 "orvane report: -o OUT.CSV: is a symbolic link" -o OUT.CSV
  link_case "report" PC.CSV "$target" 2 "orvane report: PC.CSV: is a symbolic link"
  link_case "boot.log" boot.log "$target" 1 "Couldn't open boot.log file for writing"
  link_case "trace.log" trace.log "$target" 1 "Couldn't open trace.log file for writing" \
    --trace "$busy"
done

# --- A failed run leaves no report where there was none.
dir=$(prepared no-empty)
rm "$dir/boot.log" && mkdir "$dir/boot.log"
run "$dir" "$orvane" report MAR96.DAT -o NEW.CSV
check "boot.log a directory: exit 1 and no new report file left" \
  eval '[ "$status" -eq 1 ] && [ ! -e "$dir/NEW.CSV" ]'
rmdir "$dir/boot.log"
run "$dir" prlimit --fsize=2000 -- "$orvane" report MAR96.DAT -o NEW.CSV
check "file-size limit in a new report: exit 1 and no report file left" \
  eval '[ "$status" -eq 1 ] && [ ! -e "$dir/NEW.CSV" ] && no_temporaries "$dir"'

# --- Permissions of the files replaced: the report and boot.log keep their mode (and, as
# root, their owner and group).
dir=$(prepared modes)
chmod 600 "$dir/PC.CSV"
chmod 640 "$dir/boot.log"
[ "$(id -u)" -eq 0 ] && chown 65534:65534 "$dir/PC.CSV"
run "$dir" "$orvane" report MAR96.DAT
check "modes: the report is replaced" eval '[ "$status" -eq 0 ] && ! unchanged "$dir" PC.CSV'
check "modes: the report keeps 0600" [ "$(stat -c %a "$dir/PC.CSV")" = 600 ]
check "modes: boot.log keeps 0640" [ "$(stat -c %a "$dir/boot.log")" = 640 ]
if [ "$(id -u)" -eq 0 ]; then
  check "modes: the report keeps its owner and group" [ "$(stat -c %u:%g "$dir/PC.CSV")" = 65534:65534 ]
fi

# --- kill -9 at points of the pass and of the report write. The run is held with SIGSTOP
# again and again; at each hold its open files tell where it is: a source open means the
# pass, an unnamed temporary with no source the report write. Killed where wanted, every
# file must be the old one or the complete new one, and the next run leaves no temporary.
phase_of() {  # PID DIR: pass, report or other
  local links
  links=$(ls -l "/proc/$1/fd" 2>/dev/null | sed -n 's/.* -> //p')
  if grep -q 'SLOW.DAT\|MAR96.DAT' <<<"$links"; then
    echo pass
  elif grep -q '(deleted)' <<<"$links" && ! unchanged "$2" boot.log && ! unchanged "$2" trace.log; then
    echo report
  else
    echo other
  fi
}
whole_or_old() {  # DIR FILE REFERENCE
  unchanged "$1" "$2" || same_file "$1/$2" "$3"
}
kills=0 kills_pass=0 kills_report=0 kill_faults=0
kill_case() {  # PHASE SOURCE REFERENCE_DIR
  local want=$1 src=$2 ref=$3 tries pid phase
  dir=$(prepared "kill-$want-$kills")
  (cd "$dir" && exec "$orvane" report "$src" --trace "$busy" >/dev/null 2>&1) &
  pid=$!
  for ((tries = 0; tries < 20000; tries++)); do
    kill -STOP "$pid" 2>/dev/null || break
    phase=$(phase_of "$pid" "$dir")
    if [ "$phase" = "$want" ]; then
      kill -KILL "$pid"
      break
    fi
    kill -CONT "$pid"
  done
  wait "$pid" 2>/dev/null
  local ended=$?
  [ "$ended" -eq 137 ] || { skip "kill -9 in the $want" "the run ended before ($ended)"; return; }
  kills=$((kills + 1))
  [ "$want" = pass ] && kills_pass=$((kills_pass + 1))
  [ "$want" = report ] && kills_report=$((kills_report + 1))
  cat "$dir/.old/trace.log" "$ref/trace.log" >"$scratch/trace.whole"
  whole_or_old "$dir" PC.CSV "$ref/PC.CSV" || { not_ok "kill -9 in the $want" "report neither old nor new"; kill_faults=$((kill_faults + 1)); }
  whole_or_old "$dir" boot.log "$ref/boot.log" || { not_ok "kill -9 in the $want" "boot.log neither old nor new"; kill_faults=$((kill_faults + 1)); }
  whole_or_old "$dir" trace.log "$scratch/trace.whole" || { not_ok "kill -9 in the $want" "trace.log neither old nor old and a whole section"; kill_faults=$((kill_faults + 1)); }
  run "$dir" "$orvane" report MAR96.DAT
  no_temporaries "$dir" || { not_ok "kill -9 in the $want" "a temporary outlived the next run"; kill_faults=$((kill_faults + 1)); }
}
for _ in 1 2 3 4 5 6; do kill_case pass SLOW.DAT "$ref_slow"; done
for _ in 1 2 3 4 5 6; do kill_case report MAR96.DAT "$ref_month"; done
check "kill -9 ($kills_pass in the pass, $kills_report in the report write): files whole, no temporary left" \
  eval '[ "$kill_faults" -eq 0 ] && [ "$kills_pass" -ge 3 ] && [ "$kills_report" -ge 1 ]'
echo "# kill -9: $kills_pass in the pass, $kills_report in the report write"

# A temporary that a run which has ended left behind is removed by the next run.
dir=$(prepared stale)
sh -c 'exit 0' &
dead=$!
wait "$dead"
printf 'partial' >"$dir/.orvane-$dead-Ab3dE9"
run "$dir" "$orvane" report MAR96.DAT
check "a temporary of an ended run is removed by the next run" no_temporaries "$dir"

# --- Two runs at once in one directory, 30 tries: the report and boot.log are each whole
# and from one run, trace.log holds both sections whole, one after the other.
tries=0 mixed=0
cat "$ref_month/trace.log" "$ref_boots/trace.log" >"$scratch/trace.ab"
cat "$ref_boots/trace.log" "$ref_month/trace.log" >"$scratch/trace.ba"
for ((i = 0; i < 30; i++)); do
  dir=$(new_dir together)
  ln -s "$source_dir"/*.DAT "$dir/"
  (cd "$dir" && "$orvane" report MAR96.DAT --trace "$busy" >/dev/null 2>&1) &
  a=$!
  (cd "$dir" && "$orvane" report BOOTS.DAT --trace "$busy" >/dev/null 2>&1) &
  b=$!
  wait "$a" "$b"
  tries=$((tries + 1))
  { same_file "$dir/PC.CSV" "$ref_month/PC.CSV" || same_file "$dir/PC.CSV" "$ref_boots/PC.CSV"; } &&
    { same_file "$dir/boot.log" "$ref_month/boot.log" || same_file "$dir/boot.log" "$ref_boots/boot.log"; } &&
    { same_file "$dir/trace.log" "$scratch/trace.ab" || same_file "$dir/trace.log" "$scratch/trace.ba"; } &&
    no_temporaries "$dir" || mixed=$((mixed + 1))
done
check "two runs at once, $tries tries: every file whole and from one run" [ "$mixed" -eq 0 ]

# --- Alias files: a pipe put in the place of PCALIAS.VLT after its check, and lines of a
# gigabyte, read in bounded memory.
dir=$(prepared alias-pipe)
first_key=$(grep -o '"0000C0[0-9A-F]\{6\}"' "$ref_month/PC.CSV" | head -1 | tr -d '"')
printf '%s=Front desk\r\n' "$first_key" >"$dir/PCALIAS.VLT"
(cd "$dir" && exec timeout 120 "$orvane" report SLOW.DAT >out 2>err) &
job=$!
# Swapped once the pass has begun (its unnamed boot.log is open): the checks are done and
# the pass reads the hole.
for ((i = 0; i < 1200; i++)); do
  ls -l "/proc/$(pgrep -P "$job" | head -1)/fd" 2>/dev/null | grep -q '(deleted)' && break
  sleep 0.05
done
rm "$dir/PCALIAS.VLT" && mkfifo "$dir/PCALIAS.VLT"
wait "$job"
status=$? err=$(cat "$dir/err")
check "alias file replaced by a pipe during the pass: no hang, exit 1" [ "$status" -eq 1 ]
check "alias file replaced by a pipe: the user is told" contains "$err" "PCALIAS.VLT cannot be read (not a regular file)"
check "alias file replaced by a pipe: the report is made" grep -q "Summary of results" "$dir/PC.CSV"

# Peak resident memory in kilobytes of a run, from GNU time, in $scratch/peak; sets status.
measure_peak() {  # DIR COMMAND...
  local dir=$1
  shift
  (cd "$dir" && /usr/bin/time -f %M -o "$scratch/peak" timeout 300 "$@" >/dev/null 2>"$scratch/err")
  status=$?
}
if [ -x /usr/bin/time ]; then
  dir=$(prepared alias-huge)
  measure_peak "$dir" "$orvane" report MAR96.DAT
  base_kb=$(cat "$scratch/peak")
  # A gigabyte of zeros with no line break, then a line that names a station.
  truncate -s 1G "$dir/PCALIAS.VLT"
  printf '\n%s=After a gigabyte\n' "$first_key" >>"$dir/PCALIAS.VLT"
  measure_peak "$dir" "$orvane" report MAR96.DAT
  huge_kb=$(cat "$scratch/peak")
  check "alias line of a gigabyte: the report is made" [ "$status" -eq 0 ]
  check "alias line of a gigabyte: the next line names its station" \
    grep -q "\"After a gigabyte    \",\"$first_key\"" "$dir/PC.CSV"
  echo "# peak memory: ${base_kb} KB without an alias file, ${huge_kb} KB with a line of 1 GiB"
  check "alias line of a gigabyte: peak memory no more than 4 MB above the run without" \
    [ "$huge_kb" -le $((base_kb + 4096)) ]
  # Unsanitised builds: under 16 MB in all.
  if [ "$base_kb" -lt 12288 ]; then
    check "alias line of a gigabyte: peak memory under 16 MB" [ "$huge_kb" -lt 16384 ]
  fi
else
  skip "huge alias file" "/usr/bin/time (package time) is not installed"
fi

# --- send missing, hanging (under a short limit) and, started at the top, under the minute.
dir=$(prepared send-missing)
empty_bin=$(new_dir empty-bin)
run "$dir" env STAVRIK_NETWARE=1 PATH="$empty_bin" "$orvane" report MAR96.DAT --notify SUPERVISOR
check "send missing: warned, the run's own result stands" \
  eval '[ "$status" -eq 0 ] && contains "$err" "completion message not sent: send not found" && contains "$out" "Output is saved"'
dir=$(prepared send-hang)
send_dir=$(new_dir send-bin)
printf '#!/bin/sh\nsleep 600 &\necho $! >%s/child\nwait\n' "$dir" >"$send_dir/send"
chmod 755 "$send_dir/send"
start=$SECONDS
run "$dir" env STAVRIK_NETWARE=1 ORVANE_SEND_SECONDS=2 PATH="$send_dir:$PATH" timeout 120 \
  "$orvane" report MAR96.DAT --notify SUPERVISOR
check "send that hangs, limit 2 s: warned after the limit, the run's own result stands" \
  eval '[ "$status" -eq 0 ] && contains "$err" "send ran over its time limit of 2 s" && [ $((SECONDS - start)) -lt 60 ]'
sleep 0.2
check "send that hangs: what it started is ended too" \
  eval '! kill -0 "$(cat "$dir/child")" 2>/dev/null || grep -q "^State:.*Z" "/proc/$(cat "$dir/child")/status"'

# --- Names full of control bytes reach the terminal as \xNN; the file keeps its name.
dir=$(prepared escapes)
title=$'\e]0;T\a.csv'
run "$dir" "$orvane" report MAR96.DAT -o "$title"
check "report named with an escape sequence: the message shows \\xNN" \
  eval '[ "$status" -eq 0 ] && contains "$out" "Output is saved in \\x1B]0;T\\x07.csv" && [[ "$out$err" != *$'"'"'\e'"'"'* ]]'
check "report named with an escape sequence: the file has the name as given" [ -f "$dir/$title" ]
run "$dir" "$orvane" report $'NO\x9b31mFILE\x07.DAT'
check "a missing source named with C1 and BEL: refused, no raw control byte" \
  eval '[ "$status" -eq 2 ] && [[ "$err" != *$'"'"'\x9b'"'"'* && "$err" != *$'"'"'\a'"'"'* ]]'

# --- The send under the full minute, started at the top.
wait "$minute_job"
elapsed=$((SECONDS - minute_start))
check "send that hangs, the full limit: ended after a minute ($elapsed s), warned, exit 0" \
  eval '[ "$(cat "$minute_dir/status")" -eq 0 ] && [ "$elapsed" -ge 59 ] && [ "$elapsed" -lt 120 ] && grep -q "time limit of 60 s" "$minute_dir/err"'

finish

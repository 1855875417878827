#!/usr/bin/env bash
# Faults while orvane writes: a directory it may not write in, a file-size limit reached in
# the report, boot.log or trace.log, a full disk, and standard output that cannot be
# written. Each time the user is told, the status is not 0 and an older report of the name
# is left intact, with no temporary file left behind.
source "$(dirname "$0")/faults_lib.sh"

source_dir=$(new_dir sources)
make_month "$source_dir/MAR96.DAT"
# Many server restarts make a boot.log of about 14 KB.
make_month "$source_dir/BOOTS.DAT" --boots 200
busy=0000C03C6EF2  # a station of the month with 49 sessions: a trace.log of 2.9 KB

# A directory holding the month and a report of an earlier run.
prepared() {
  local dir
  dir=$(new_dir "$1")
  cp "$source_dir/MAR96.DAT" "$source_dir/BOOTS.DAT" "$dir/"
  printf 'an older report\r\n' >"$dir/PC.CSV"
  cp "$dir/PC.CSV" "$dir/old.csv"
  echo "$dir"
}

# --- A file-size limit reached while the report is written (the report is 3.3 KB).
dir=$(prepared fsize-report)
run "$dir" prlimit --fsize=2000 -- "$orvane" report MAR96.DAT
check "fsize limit in the report: exit 1" [ "$status" -eq 1 ]
check "fsize limit in the report: the user is told" contains "$err" "the report was not written"
check "fsize limit in the report: the older report is intact" same_file "$dir/PC.CSV" "$dir/old.csv"
check "fsize limit in the report: no temporary left" no_temporaries "$dir"
check "fsize limit in the report: not claimed as saved" eval '! contains "$out" "Output is saved"'

# --- ... while boot.log is written: the report is still written, the status says 1.
dir=$(prepared fsize-boot)
run "$dir" prlimit --fsize=8192 -- "$orvane" report BOOTS.DAT
check "fsize limit in boot.log: exit 1" [ "$status" -eq 1 ]
check "fsize limit in boot.log: the user is told" contains "$err" "boot.log"
check "fsize limit in boot.log: the report is replaced whole" \
  eval '! same_file "$dir/PC.CSV" "$dir/old.csv" && grep -q "Summary of results" "$dir/PC.CSV"'

# --- ... while trace.log is written: an older trace.log of 3000 bytes has room for part of
# the run's section only. The section is added whole or not at all: the part written is
# taken back, and the report is still made.
dir=$(prepared fsize-trace)
head -c 3000 /dev/zero >"$dir/trace.log"
cp "$dir/trace.log" "$dir/old.log"
run "$dir" prlimit --fsize=4000 -- "$orvane" report MAR96.DAT --trace "$busy"
check "fsize limit in trace.log: exit 1" [ "$status" -eq 1 ]
check "fsize limit in trace.log: the user is told" contains "$err" "cannot write trace.log"
check "fsize limit in trace.log: no part of the section is left" same_file "$dir/trace.log" "$dir/old.log"
check "fsize limit in trace.log: the report is replaced whole" \
  eval '! same_file "$dir/PC.CSV" "$dir/old.csv" && grep -q "Summary of results" "$dir/PC.CSV"'
# A trace.log already past the limit cannot take a byte.
dir=$(prepared fsize-trace-header)
head -c 5000 /dev/zero >"$dir/trace.log"
cp "$dir/trace.log" "$dir/old.log"
run "$dir" prlimit --fsize=4096 -- "$orvane" report MAR96.DAT --trace "$busy"
check "trace.log past the limit: exit 1" [ "$status" -eq 1 ]
check "trace.log past the limit: the user is told" contains "$err" "cannot write trace.log"
check "trace.log past the limit: trace.log as it was" same_file "$dir/trace.log" "$dir/old.log"

# --- boot.log or trace.log in the place of a directory.
dir=$(prepared boot-is-dir)
mkdir "$dir/boot.log"
run "$dir" "$orvane" report MAR96.DAT
check "boot.log is a directory: exit 1 with the message" \
  eval '[ "$status" -eq 1 ] && contains "$err" "Couldn'"'"'t open boot.log"'
check "boot.log is a directory: the older report is intact" same_file "$dir/PC.CSV" "$dir/old.csv"
dir=$(prepared trace-is-dir)
mkdir "$dir/trace.log"
run "$dir" "$orvane" report MAR96.DAT --trace "$busy"
check "trace.log is a directory: exit 1 with the message" \
  eval '[ "$status" -eq 1 ] && contains "$err" "Couldn'"'"'t open trace.log"'

# --- A report name under a regular file, and a report name that is a directory.
dir=$(prepared report-under-file)
echo notes >"$dir/NOTES"
run "$dir" "$orvane" report MAR96.DAT -o NOTES/OUT
check "report path under a regular file: refused, exit 2" \
  eval '[ "$status" -eq 2 ] && contains "$err" "File cannot be opened"'
mkdir "$dir/OUT.CSV"
run "$dir" "$orvane" report MAR96.DAT -o OUT.CSV
check "report name is a directory: refused, exit 2" \
  eval '[ "$status" -eq 2 ] && [ -d "$dir/OUT.CSV" ]'

# --- A directory the user may not write in.
if unprivileged_can_run; then
  # Nothing can be created: the dialogue's own test of the report file refuses it.
  dir=$(prepared readonly-dir)
  run "$dir" unprivileged "$orvane" report MAR96.DAT -o NEW.CSV
  check "read-only directory: refused, exit 2" \
    eval '[ "$status" -eq 2 ] && contains "$err" "File cannot be opened"'
  # The report and boot.log exist and may be written, but no file can be made beside them:
  # neither can be replaced whole, so neither is replaced at all.
  touch "$dir/boot.log"
  chmod 666 "$dir/PC.CSV" "$dir/boot.log"
  run "$dir" unprivileged "$orvane" report MAR96.DAT
  check "read-only directory, writable report and boot.log: exit 1 with the message" \
    eval '[ "$status" -eq 1 ] && contains "$err" "Couldn'"'"'t open boot.log"'
  check "read-only directory, writable report: the older report is intact" \
    same_file "$dir/PC.CSV" "$dir/old.csv"
  rm "$dir/boot.log"
  run "$dir" unprivileged "$orvane" report MAR96.DAT
  check "read-only directory, no boot.log: exit 1 with the message" \
    eval '[ "$status" -eq 1 ] && contains "$err" "Couldn'"'"'t open boot.log"'
else
  skip "read-only directory" "the unprivileged user cannot run $orvane"
fi

# --- A disk that fills: a 64 KB tmpfs (root only; skipped where mounting is not allowed).
disk=$(new_dir disk)
if [ "$(id -u)" -eq 0 ] && mount -t tmpfs -o size=64k orvane-faults "$disk" 2>/dev/null; then
  cleanups+=("umount '$disk'")
  printf 'an older report\r\n' >"$disk/PC.CSV"
  cp "$disk/PC.CSV" "$scratch/old-disk.csv"
  # Fill what is left, then give back 4 KB: enough for boot.log, not for the report.
  head -c 1M /dev/zero >"$disk/filler" 2>/dev/null || true
  truncate -s -4096 "$disk/filler"
  run "$disk" "$orvane" report "$source_dir/MAR96.DAT"
  check "disk full in the report: exit 1" [ "$status" -eq 1 ]
  check "disk full in the report: the user is told" contains "$err" "No space left"
  check "disk full in the report: the older report is intact" \
    same_file "$disk/PC.CSV" "$scratch/old-disk.csv"
  check "disk full in the report: no temporary left" no_temporaries "$disk"
  # No room at all: boot.log cannot take its lines.
  rm -f "$disk/boot.log"
  head -c 1M /dev/zero >>"$disk/filler" 2>/dev/null || true
  run "$disk" "$orvane" report "$source_dir/BOOTS.DAT"
  check "disk full in boot.log: exit 1" [ "$status" -eq 1 ]
  check "disk full in boot.log: the user is told" contains "$err" "boot.log"
  check "disk full in boot.log: the older report is intact" \
    same_file "$disk/PC.CSV" "$scratch/old-disk.csv"
else
  skip "disk full" "a small tmpfs cannot be mounted here"
fi

# --- Standard output that cannot be written, and standard input that is no terminal.
dir=$(prepared stdout)
(cd "$dir" && exec "$orvane" report MAR96.DAT >/dev/full 2>"$scratch/err" </dev/null)
status=$? err=$(cat "$scratch/err")
check "stdout on a full device: exit 1 with a message" \
  eval '[ "$status" -eq 1 ] && contains "$err" "cannot write the standard output"'
(cd "$dir" && exec "$orvane" dump MAR96.DAT >&- 2>"$scratch/err")
status=$? err=$(cat "$scratch/err")
check "stdout closed: exit 1 with a message" \
  eval '[ "$status" -eq 1 ] && contains "$err" "cannot write the standard output"'
(cd "$dir" && exec "$orvane" report MAR96.DAT <&- >"$scratch/out" 2>&1)
status=$?
check "stdin closed, stdout a file: the report is made" \
  eval '[ "$status" -eq 0 ] && grep -q "Output is saved in PC.CSV" "$scratch/out"'
(cd "$dir" && exec "$orvane" report MAR96.DAT 2>&- >"$scratch/out")
status=$?
check "stderr closed: the report is made and boot.log holds no message" \
  eval '[ "$status" -eq 0 ] && ! grep -q orvane "$dir/boot.log"'

finish

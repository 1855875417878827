#!/usr/bin/env bash
# Black-box tests of `orvane report`: refused values and their exit status, I/O failures,
# a small hand-computed analysis compared byte for byte (report, boot.log, trace.log), the
# period adjustment, alias files, several sources and the 2500-entry cap.
# Usage: orvane_report_test.sh BUILD_DIR
set -u
# shellcheck source=orvane_lib.sh
source "$(dirname "$0")/orvane_lib.sh"

# ---------------------------------------------------------------------------------------
# Two small files with every kind of record the analysis meets.
# A.DAT: logins and logouts of stations 1 and 2, a server boot, a corrupt record, a type 7
# record, a second login closing a session, and a file that ends mid-record.
# B.DAT: a logout before its login, a logout after a logout, a session left open, and a
# record after the period end that ends the file (the records behind it are never read).
# Under the exclusive merge B.DAT's records of 03/04/96 are left out: A.DAT has handed on
# events up to 03/05/96 09:00.
make_sources() {
  {
    rec 3 "96 3 4 8 0 0" 00000101 0000C0000001
    rec 3 "96 3 4 9 0 0" 00000102 0000C0000002
    rec 8 "96 3 4 12 0 5" 46533031 "96 3 4 12 0 0"
    rec 4 "96 3 4 17 30 0" 00000101 0000C0000001
    rec 3 "96 13 4 17 40 0" 00000109 0000C0000009
    rec 7 "96 3 4 17 50 0" 00000000
    rec 4 "96 3 4 10 15 0" 00000102 0000C0000002
    rec 3 "96 3 5 8 30 0" 00000101 0000C0000001
    rec 3 "96 3 5 9 0 0" 00000103 0000C0000001
    rec 4 "96 3 5 9 0 59" 00000103 0000C0000001
    rec 3 "96 3 5 10 0 0" 00000105 0000C0000005 | head -c 8
  } >A.DAT
  {
    rec 3 "96 3 4 10 0 0" 00000104 0000C0000003
    rec 4 "96 3 4 9 55 0" 00000104 0000C0000003
    rec 4 "96 3 6 12 0 0" 00000102 0000C0000002
    rec 3 "96 3 6 13 0 0" 00000102 0000C0000002
    rec 3 "96 3 9 0 0 0" 00000106 0000C0000006
    rec 4 "96 3 6 14 0 0" 00000102 0000C0000002
    rec 9 "96 3 6 14 0 0" 46533031 "96 3 6 14 0 0"
  } >B.DAT
}

row() { printf '%-20s %-12s %9s  %5s %9s %5s' "$@"; }

# A CSV row: the alias padded to 20 with its quote marks doubled, the key text, then the
# total, its percentage, the prime minutes and theirs.
csv_row() {
  local alias
  alias="$(printf '%-20s' "$1")"
  printf '"%s","%-12s",%9s ,%5s,%9s,%5s' "${alias//\"/\"\"}" "$2" "$3" "$4" "$5" "$6"
}

summary() {  # the ten decile pairs, then the nine band counts
  local labels=(" 0- 10%" "10- 20%" "20- 30%" "30- 40%" "40- 50%" "50- 60%" "60- 70%"
    "70- 80%" "80- 90%" "90-100%")
  local bands=("<30 min      " ">=30min, <1hr" ">=1hr, <2hr  " ">=2hr, <4hr  " ">=4hr, <6hr  "
    ">=6hr, <8hr  " ">=8hr, <10hr " ">=10hr, <12hr" ">=12hr       ")
  crlf "Summary of results" "==================" "" "                Population " \
    "Utilisation    Total  Prime" "Centile        period  period" "-------        ------ ------"
  for k in 0 1 2 3 4 5 6 7 8 9; do
    crlf "$(printf '%s        %4s   %4s' "${labels[k]}" "$1" "$2")"
    shift 2
  done
  crlf " " "Login          Session" "period         total" "-------------- -------"
  for b in 0 1 2 3 4 5 6 7 8; do crlf "${bands[b]}  $1 "; shift; done
}

column_heads() {
  crlf "                                    Total            Prime" \
    "                                    Period           Period" \
    "Alias                Station addr   (mins)   (%)     (mins)   (%)" \
    "-------------------- ------------ --------- ------ --------- -----"
}

# Start 03/01/96 (a Friday) to 03/08/96: 8 days, 6 working days. The first records are of
# 03/04/96, so the report's period starts there; the last event handed on is of 03/06/96.
# Sessions of station 1: 570 (510 prime), 30 (30) and 0; of station 2: 75 (75); station 3
# logs in only on a day B.DAT shares with A.DAT. Averages: 675 / 2 = 337.5 -> 338, / 8 -> 42; prime 615 / 2 = 307.5 -> 308,
# / 6 -> 51.
test_small_analysis_byte_for_byte() {
  begin small
  make_sources
  printf 'no equals sign\n0000c0000001=Front desk\n' >PCALIAS.VLT
  run A.DAT b.dat --start 03/01/96 --end 03/08/96 --format text --trace 0000c0000001
  expect_status 0
  [ "$(cat out.txt)" = "Output is saved in PC.TXT" ] || fail "stdout: $(cat out.txt)"
  {
    crlf "Orvane  v1.20" "  Run date: 03/31/96" \
      "    Period: 03/04/96  to  03/06/96     Total days:   8 " \
      "Prime time: 08:00  to  16:30         Working days:   6 " \
      " Source(s): A.DAT" "            B.DAT" "  Merge by: excluding overlapping data" \
      "  PC Alias: PCALIAS.VLT" " "
    column_heads
    crlf "$(row "Front desk" 0000C0000001 600 5.2 540 17.6)" \
      "$(row "" 0000C0000002 75 0.7 75 2.5)" \
      " " "                           Total quantity recorded:  2 " \
      "                           Total non-zero quantity:  2 " \
      "           Avg non-zero period (all hours) min/day:     42" \
      "Avg non-zero period (normal working hours) min/day:     51" ""
    summary 2 1 0 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1 1 1 0 0 0 1 0 0
    crlf $'\f'
  } >expected
  expect_file PC.TXT expected
  crlf "Server FS01 boot at  4/ 3/96 12: 0: 0" >expected
  expect_file boot.log expected
  {
    crlf " " "Orvane v1.20" " " "TRACE BY STATION ADDRESS" "========================" " " \
      "Traced address: 0000C0000001" \
      "                                          All   Prime" \
      "                                          time   time" \
      "ObjectID Session start/finish (mm/dd/yy) (mins) (mins)" \
      "-------- -------------------------------- -----  -----" \
      "00000101 03/04/96 08:00 to 03/04/96 17:30   570    510" \
      "00000103 03/05/96 08:30 to 03/05/96 09:00    30     30" \
      "00000103 03/05/96 09:00 to 03/05/96 09:00     0      0" \
      " " "Orvane v1.20 - station trace complete" $'\f'
  } >trace.expected
  expect_file trace.log trace.expected

  # A second traced run appends; boot.log is replaced.
  echo "old line" >boot.log
  run A.DAT B.DAT --start 03/01/96 --end 03/08/96 --format text --trace 0000C0000001
  expect_status 0
  cat trace.expected trace.expected >expected
  expect_file trace.log expected
  crlf "Server FS01 boot at  4/ 3/96 12: 0: 0" >expected
  expect_file boot.log expected
  end
}

# With the adjustment the period shrinks to the 3 days from 03/04/96 to 03/06/96, all of
# them working days: 4320 and 1530 minutes.
test_adjust_shortens_the_period() {
  begin adjust
  make_sources
  run A.DAT B.DAT --start 03/01/96 --end 03/08/96 --format text --adjust
  expect_status 0
  {
    crlf "Orvane  v1.20" "  Run date: 03/31/96" \
      "    Period: 03/04/96  to  03/06/96     Total days:   3 " \
      "Prime time: 08:00  to  16:30         Working days:   3 " \
      " Source(s): A.DAT" "            B.DAT" "  Merge by: excluding overlapping data" " "
    column_heads
    crlf "$(row "" 0000C0000001 600 13.9 540 35.3)" "$(row "" 0000C0000002 75 1.7 75 4.9)" \
      " " "                           Total quantity recorded:  2 " \
      "                           Total non-zero quantity:  2 " \
      "           Avg non-zero period (all hours) min/day:    113" \
      "Avg non-zero period (normal working hours) min/day:    103" ""
    summary 1 1 1 0 0 0 0 1 0 0 0 0 0 0 0 0 0 0 0 0 1 1 1 0 0 0 1 0 0
    crlf $'\f'
  } >expected
  expect_file PC.TXT expected
  [ ! -e trace.log ] || fail "trace.log written without --trace"

  # The adjustment never lengthens: a period already shorter than the data stays.
  run A.DAT --start 03/04/96 --end 03/04/96 --format text --adjust -o SHORT.TXT
  expect_status 0
  grep -q $'^    Period: 03/04/96  to  03/04/96     Total days:   1 \r$' SHORT.TXT ||
    fail "one-day period: $(sed -n 3p SHORT.TXT)"
  end
}

test_by_user_csv_and_merge() {
  begin by_user
  make_sources
  printf '00000101xyz=Anna "A."\r\n00000104=Dan\r\n' >USRALIAS.VLT
  printf '0000C0000001=Front desk\r\n' >PCALIAS.VLT
  # Inclusive: the records of both files in time order; Dan's logout dated before his login
  # ends that session with no time.
  run a.dat B.DAT --start 03/04/96 --end 03/08/96 --by user --merge i --trace 0000C0000001
  expect_status 0
  local q20='"                    "'
  {
    crlf '"Orvane  v1.20"' '"  Run date:",03/31/96' \
      '"    Period:",03/04/96," to ",03/06/96,"    Total days: ", 5 ' \
      '"Prime time:",08:00," to ",16:30,"        Working days: ", 5 ' \
      '" Source(s):",A.DAT' '"           ","B.DAT"' '"  Merge by:","including overlapping data"' \
      '"  PC Alias:","PCALIAS.VLT"' '"User Alias:","USRALIAS.VLT"' " " \
      "$q20,\"            \",\"  Total \",,\"         Prime\"" \
      "$q20,\"            \",\"  Period\",,\"         Period\"" \
      '"Alias               ","Bindery ID  ","  (mins)","  (%) ","   (mins)","  (%)"' \
      '"--------------------","------------","---------","------","---------","-----"' \
      "$(csv_row 'Anna "A."' 00000101 570 7.9 510 20.0)" \
      "$(csv_row "" 00000102 75 1.0 75 2.9)" "$(csv_row "" 00000103 0 0.0 0 0.0)" \
      "$(csv_row Dan 00000104 0 0.0 0 0.0)" \
      " " '"                           Total quantity recorded:", 4 ' \
      '"                           Total non-zero quantity:", 2 ' \
      '"           Avg non-zero period (all hours) min/day:",    64' \
      '"Avg non-zero period (normal working hours) min/day:",    58' ""
  } >expected
  head -c "$(wc -c <expected)" USER.CSV >head.csv
  expect_file head.csv expected
  tail -c 3 USER.CSV | grep -q $'\f' && fail "a CSV report ends with a form feed"
  # By user no entry's key is a station address: the trace has no session line.
  [ "$(grep -c ' to ' trace.log)" = 0 ] || fail "session lines in a by-user trace"
  end
}

# ---------------------------------------------------------------------------------------
# Every refused value: one line naming the option and value (or the file) and why, exit
# status 2, nothing written. The checks run in the dialogue's order, so a case may carry a
# later bad value that must not be the one reported.
test_refusals_in_dialogue_order() {
  begin refusals
  make_sources
  rec 3 "97 1 2 8 0 0" 00000001 000000000001 >NEXTYEAR.DAT
  rec 3 "92 1 2 8 0 0" 00000001 000000000001 >OLD.DAT
  : >EMPTY.DAT
  printf x >A
  printf x >NOTDIR
  mkdir DIR
  printf 'older report' >PC.CSV
  local cannot="File cannot be opened (or has zero length)"
  local invalid="Invalid date - please use format mm/dd/yy"
  local time="Time must be in 24hr clock format, eg 08:05"
  local trace="expected a station address of 12 hex digits"
  while IFS='|' read -r message args; do
    eval "set -- $args"
    run "$@"
    expect_status 2
    expect_stderr "orvane report: $message"
    [ ! -e boot.log ] || fail "boot.log written for a refused value ($args)"
  done <<END
MISSING.DAT: $cannot|MISSING.DAT
EMPTY.DAT: $cannot|EMPTY.DAT
*.DAT: $cannot|'*.DAT'
DIR: $cannot|DIR
MISSING.DAT: $cannot|A.DAT B.DAT MISSING.DAT --by x
a.dat: Duplicate file name specified|A.DAT a.dat
A: Corrupt or out-of-range data found in file|A.DAT A
./A.DAT: Duplicate file name specified|A.DAT B.DAT ./A.DAT
NEXTYEAR.DAT: Corrupt or out-of-range data found in file|A.DAT NEXTYEAR.DAT --start 99/99/99
--trace 0000C000001: $trace|MISSING.DAT --trace 0000C000001
--trace 0000C00000012: $trace|A.DAT --trace=0000C00000012
--trace 0000C000000G: $trace|A.DAT --trace 0000C000000G
--merge x: expected exclusive or inclusive|A.DAT B.DAT --merge x --by x
--merge excl: expected exclusive or inclusive|A.DAT B.DAT --merge excl
--by x: expected pc or user|A.DAT --merge x --by x --format x
--by pcs: expected pc or user|A.DAT --by pcs
--by "": expected pc or user|A.DAT --by ''
--format x: expected csv, text, json or html|A.DAT --format x -o DIR
--format plain: expected csv, text, json or html|A.DAT --format plain
-o DIR: File cannot be opened|A.DAT -o DIR --start x
--output NOTDIR/R.TXT: File cannot be opened|A.DAT --output NOTDIR/R.TXT
--start 02/30/96: $invalid|A.DAT --start 02/30/96 --end x
--start 00/10/96: $invalid|A.DAT --start 00/10/96
--start 13/01/96: $invalid|A.DAT --start 13/01/96
--start 03/04/96x: $invalid|A.DAT --start 03/04/96x
--start 3/4/96: $invalid|A.DAT --start 3/4/96
--start 03/04/1979: $invalid|A.DAT --start 03/04/1979
--start 1996/03/04: $invalid|A.DAT --start 1996/03/04
--start "": $invalid|A.DAT --start ''
--start 04/01/96: Start later than today|A.DAT --start 04/01/96 --end x
--end 03/01/96: End date earlier than start date|A.DAT --start 03/04/96 --end 03/01/96 --working-days 99
--end 1996-03-01: End date earlier than start date|A.DAT --start 1996-03-04 --end 1996-03-01
--end 10/32/95: $invalid|A.DAT --start 11/01/95 --end 10/32/95
--end 13/01/96: $invalid|A.DAT --start 01/01/96 --end 13/01/96
--working-days 6: Working days cannot exceed total period|A.DAT --start 03/04/96 --end 03/08/96 --working-days 6 --prime-start x
--working-days abc: expected a number, 0 or more|A.DAT --working-days abc
--working-days -2: expected a number, 0 or more|A.DAT --working-days=-2
--working-days 1e1: expected a number, 0 or more|A.DAT --working-days 1e1
--prime-start 8:00: $time|A.DAT --prime-start 8:00 --prime-end x
--prime-start ab:cd: $time|A.DAT --prime-start ab:cd
--prime-end 24:00: $time|A.DAT --prime-end 24:00
--prime-end "": $time|A.DAT --prime-end ''
--threads 0: expected a whole number from 1 to 64|A.DAT --threads 0
--threads 65: expected a whole number from 1 to 64|A.DAT --threads=65
--threads two: expected a whole number from 1 to 64|A.DAT --threads two
END
  [ "$(cat PC.CSV)" = "older report" ] || fail "a refused run changed the older report"
  # OLD.DAT's year 92 passes the source check; the pass then skips the record.
  run OLD.DAT
  expect_status 0
  expect_stderr "orvane report: warning: no record of the period was analysed"
  grep -q $'^"                           Total quantity recorded:", 0 \r$' PC.CSV ||
    fail "the year-92 record was analysed"
  # One source: the merge method is not read, so a bad one is not refused.
  run A.DAT --merge x -o ONE.CSV
  expect_status 0
  # Usage errors.
  local args
  for args in "" "A.DAT A.DAT A.DAT A.DAT A.DAT A.DAT A.DAT A.DAT A.DAT" \
    "A.DAT --no-such-option" "A.DAT --start" "A.DAT --adjust=yes"; do
    run $args
    expect_status 2
    grep -q '^usage: orvane report' err.txt || fail "no usage for '$args': $(cat err.txt)"
  done
  run A.DAT --adjust=yes
  [ "$(head -n 1 err.txt)" = "orvane report: option --adjust takes no value" ] ||
    fail "--adjust=yes: $(head -n 1 err.txt)"
  end
}

# The accepted forms of each value give the report of the dialogue's form.
test_accepted_forms() {
  begin forms
  make_sources
  run A.DAT b.dat --start 03/01/96 --end 03/08/96 --format text --by user --merge i \
    --working-days 5 -o BASE.TXT
  expect_status 0
  while read -r args; do
    eval "set -- $args"
    run A.DAT b.dat "$@" -o FORM.TXT
    expect_status 0
    cmp -s BASE.TXT FORM.TXT || fail "a different report for $args"
  done <<'END'
--start 03/01/1996 --end 1996-03-08 --format TEXT --by USER --merge INCLUSIVE --working-days 5.0
--start=1996-03-01 --end=03/08/1996 --format=p --by=u --merge=Inclusive --working-days=5
--start 03/01/96 --end 03/08/96 --format text --by user --merge i --working-days 5 --threads 1
END
  # The exclusive merge reads in two stages, on one thread or two: the same report.
  local threads
  for threads in 1 2 64; do
    run A.DAT b.dat --start 03/01/96 --end 03/08/96 --threads "$threads" -o "T$threads.CSV"
    expect_status 0
  done
  cmp -s T1.CSV T2.CSV && cmp -s T1.CSV T64.CSV || fail "--threads changed the report"
  # A working-day count of 0 leaves out the prime average line and gives n/a in every row.
  run A.DAT --start 03/04/96 --end 03/08/96 --working-days 0 --format text -o W0.TXT
  expect_status 0
  grep -q 'Working days:   0 ' W0.TXT || fail "0 working days: $(sed -n 4p W0.TXT)"
  grep -q 'normal working hours' W0.TXT && fail "prime average line with 0 working days"
  [ "$(grep -c 'n/a' W0.TXT)" = 2 ] || fail "expected n/a in every row"
  end
}

# -o is the path exactly as given, "-" standard output; the logs and alias files go where
# --log-dir and --alias-dir say; the report is never one of the run's own files.
test_output_paths_and_directories() {
  begin paths
  make_sources
  mkdir reports logs aliases
  printf '0000C0000001=Front desk\r\n' >aliases/PCALIAS.VLT
  printf 'x' >stavrik
  printf 'x' >velt.hlp
  run A.DAT --start 03/04/96 --end 03/08/96 -o reports/march-report.csv
  expect_status 0
  [ "$(cat out.txt)" = "Output is saved in reports/march-report.csv" ] || fail "$(cat out.txt)"
  [ "$(ls reports)" = "march-report.csv" ] || fail "reports/ holds: $(ls reports)"
  run A.DAT --start 03/04/96 --end 03/08/96 -o ./reports/x.csv
  [ -f reports/x.csv ] || fail "./reports/x.csv not written"
  run A.DAT --start 03/04/96 --end 03/08/96 -o averyverylongname.txt
  [ -f averyverylongname.txt ] || fail "the name was cut: $(ls)"

  # Standard output: the same bytes, and nothing else on it.
  run A.DAT --start 03/04/96 --end 03/08/96 -o -
  expect_status 0
  cmp -s out.txt reports/march-report.csv || fail "standard output differs from the file"
  [ ! -e ./- ] || fail "a file named - was written"

  rm -f boot.log
  run A.DAT --start 03/04/96 --end 03/08/96 --log-dir logs --alias-dir aliases/ \
    --trace 0000C0000001 --format text -o R.TXT
  expect_status 0
  [ -s logs/boot.log ] && [ -s logs/trace.log ] || fail "logs/ holds: $(ls logs)"
  [ ! -e boot.log ] && [ ! -e trace.log ] || fail "a log was written in the current directory"
  grep -q '^Front desk  *0000C0000001 ' R.TXT || fail "the alias file was not read"

  printf 'older report' >PC.CSV
  run A.DAT -o boot.log
  local before
  before="$(ls -AR)"
  local own="is one of the run's own files"
  while IFS='|' read -r message args; do
    eval "set -- $args"
    run "$@"
    expect_status 2
    expect_stderr "orvane report: $message"
  done <<END
-o boot.log: $own|A.DAT -o boot.log
--output BOOT.LOG: $own|A.DAT --output BOOT.LOG --start x
-o logs/Trace.Log: $own|A.DAT --log-dir logs -o logs/Trace.Log
-o pcalias.vlt: $own|A.DAT -o pcalias.vlt
-o aliases/USRALIAS.VLT: $own|A.DAT --alias-dir aliases -o aliases/USRALIAS.VLT
-o a.dat: $own|A.DAT -o a.dat
-o ./B.DAT: $own|A.DAT B.DAT -o ./B.DAT
-o stavrik: $own|A.DAT -o stavrik
-o VELT.HLP: $own|A.DAT -o VELT.HLP
-o $ORVANE: $own|A.DAT -o $ORVANE
-o "": File cannot be opened|A.DAT -o ''
-o reports: File cannot be opened|A.DAT -o reports
--log-dir nowhere: is not a directory|A.DAT --log-dir nowhere -o boot.log
--alias-dir A.DAT: is not a directory|MISSING.DAT --alias-dir A.DAT
END
  [ "$(ls -AR)" = "$before" ] || fail "a refused run changed the directory: $(ls -AR)"
  [ "$(cat PC.CSV)" = "older report" ] || fail "a refused run changed the older report"
  # A source named by the default report name.
  cp A.DAT PC.CSV
  run PC.CSV
  expect_status 2
  expect_stderr "orvane report: PC.CSV: $own"
  end
}

test_io_failures() {
  begin io_failures
  make_sources
  printf 'older report' >PC.CSV
  mkdir boot.log
  run A.DAT --start 03/04/96
  expect_status 1
  expect_stderr "Couldn't open boot.log file for writing"
  rmdir boot.log
  mkdir trace.log
  run A.DAT --start 03/04/96 --trace 0000C0000001
  expect_status 1
  expect_stderr "Couldn't open trace.log file for writing"
  [ "$(cat PC.CSV)" = "older report" ] || fail "a failed run changed the older report"
  rmdir trace.log
  # A full disk, as a file size limit: the report cannot be written, the older one stays.
  (
    trap '' XFSZ
    ulimit -f 1
    "$ORVANE" report A.DAT B.DAT --start 03/04/96 >out.txt 2>err.txt
    echo $? >status.txt
  )
  [ "$(cat status.txt)" = 1 ] || fail "exit status $(cat status.txt) for a report too big to write"
  grep -q "report was not written" err.txt || fail "stderr: $(cat err.txt)"
  [ "$(cat PC.CSV)" = "older report" ] || fail "a failed write changed the older report"
  [ -z "$(ls -A | grep orvane)" ] || fail "temporary file left: $(ls -A)"
  end
}

# Three overlapping generated files, merged, with corrupt records and truncated tails:
# the report's counts agree with each other.
test_generated_overlapping_files() {
  begin generated
  "$ORVANE" generate --seed 3 --stations 40 --days 20 --start 03/01/96 -o G1.DAT
  "$ORVANE" generate --seed 4 --stations 30 --days 10 --start 03/10/96 --truncate 5 \
    --corrupt-share 0.05 -o G2.DAT
  "$ORVANE" generate --seed 5 --stations 40 --days 25 --start 03/02/96 --boots 3 -o G3.DAT
  run G1.DAT G2.DAT G3.DAT --start 03/04/96 --end 03/29/96 --merge inclusive --adjust
  expect_status 0
  local rows total nonzero population
  rows=$(grep -c '^"  *","[0-9A-F]\{12\}",' PC.CSV)
  total=$(sed -n 's/^".*Total quantity recorded:", \([0-9]*\) .$/\1/p' PC.CSV)
  nonzero=$(sed -n 's/^".*Total non-zero quantity:", \([0-9]*\) .$/\1/p' PC.CSV)
  population=$(grep '^"[ 0-9]*- *[0-9]*%"' PC.CSV | awk -F, '{t += $2; p += $3} END {print t, p}')
  [ "$rows" = "$total" ] || fail "$rows rows, total quantity $total"
  [ "$population" = "$nonzero $nonzero" ] || fail "population $population, non-zero $nonzero"
  [ -s boot.log ] || fail "boot.log is empty"
  grep -qvE $'^Server .{4} (boot|down) at [ 0-9]{2}/[ 0-9]{2}/[ 0-9]{2} [ 0-9]{2}:[ 0-9]{2}:[ 0-9]{2}\r$' \
    boot.log && fail "odd boot.log line: $(grep -vE 'at [ 0-9]{2}/' boot.log | head -1)"
  LC_ALL=C sort -c -t, -k2,2 <(grep '^"  *","[0-9A-F]\{12\}",' PC.CSV) 2>/dev/null ||
    fail "rows not in ascending key order"
  end
}

test_table_holds_at_most_2500_entries() {
  begin cap
  "$ORVANE" generate --seed 9 --stations 3000 --days 2 --start 03/04/96 -o BIG.DAT
  run BIG.DAT --start 03/04/96 --end 03/05/96
  expect_status 0
  grep -qxE 'orvane report: warning: the table is full: [1-9][0-9]* logins of further stations were left out' err.txt ||
    fail "stderr: $(cat err.txt)"
  grep -q $'^"                           Total quantity recorded:", 2500 \r$' PC.CSV ||
    fail "$(grep 'quantity recorded' PC.CSV)"
  end
}

test_small_analysis_byte_for_byte
test_adjust_shortens_the_period
test_by_user_csv_and_merge
test_refusals_in_dialogue_order
test_accepted_forms
test_output_paths_and_directories
test_io_failures
test_generated_overlapping_files
test_table_holds_at_most_2500_entries

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]

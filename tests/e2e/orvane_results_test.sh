#!/usr/bin/env bash
# Black-box tests of the results of `orvane report` on today's clock and on odd inputs:
# the century window, a reversed working day, sums past 32 bits and CSV cells that hold
# commas, quotes or line breaks; and of the listing of `orvane dump`.
# Usage: orvane_results_test.sh BUILD_DIR
set -u
# shellcheck source=orvane_lib.sh
source "$(dirname "$0")/orvane_lib.sh"

# The value of one line of the plain-text report header or totals.
line_of() { grep -a "$1" "$2" | tr -d '\r'; }

# ---------------------------------------------------------------------------------------
# Without STAVRIK_TODAY the system clock is today: its two-digit year is read by the century
# window, so the default end date (today) comes after 1996.
test_real_clock_is_accepted() {
  begin real_clock
  rec 3 "96 3 4 8 0 0" 00000101 0000C0000001 >A.DAT
  rec 4 "96 3 4 9 0 0" 00000101 0000C0000001 >>A.DAT
  STAVRIK_TODAY= env -u STAVRIK_TODAY "$ORVANE" report A.DAT --format text >out.txt 2>err.txt
  status=$?
  expect_status 0
  local today
  today=$(date +%m/%d/%y)
  [ "$(line_of 'Run date' PC.TXT)" = "  Run date: $today" ] ||
    fail "run date: $(line_of 'Run date' PC.TXT)"
  grep -q '^0000C0000001 *60 ' <(sed 's/^ *//' PC.TXT) || fail "the session was not counted"
  # A today of 2000 or later takes data of the 1990s.
  STAVRIK_TODAY=01/01/2000 "$ORVANE" report A.DAT -o Y2K.TXT --format text >out.txt 2>err.txt
  status=$?
  expect_status 0
  grep -q 'Total days:   1399 ' Y2K.TXT || fail "period to 2000: $(line_of 'Total days' Y2K.TXT)"
  end
}

# Data of 2000 and 2024 (year bytes 100 and 124), leap days included, is analysed like any
# other; dates and boot.log show their years by two digits.
test_data_of_this_century() {
  begin this_century
  {
    rec 3 "100 2 28 23 0 0" 00000101 0000C0000001
    rec 8 "100 2 29 12 0 0" 46533031 "100 2 29 12 0 0"
    rec 4 "100 3 1 1 0 0" 00000101 0000C0000001
    rec 3 "124 2 28 23 0 0" 00000102 0000C0000002
    rec 4 "124 3 1 1 0 0" 00000102 0000C0000002
  } >NEW.DAT
  STAVRIK_TODAY=12/31/2026 run NEW.DAT --end 03/01/24 --format text --trace 0000C0000001
  expect_status 0
  [ "$(line_of 'Period:' PC.TXT)" = "    Period: 02/28/00  to  03/01/24     Total days:   8769 " ] ||
    fail "period: $(line_of 'Period:' PC.TXT)"
  [ "$(line_of 'Working days' PC.TXT)" = "Prime time: 08:00  to  16:30         Working days:   6265 " ] ||
    fail "working days: $(line_of 'Working days' PC.TXT)"
  # 28 February 23:00 to 1 March 01:00 over a 29 February: 1560 minutes, 510 of them prime
  # (29 February 2000 was a Tuesday, 2024 a Thursday).
  grep -q '^ *0000C0000001 *1560 .* 510 ' PC.TXT || fail "2000: $(grep 0000C0000001 PC.TXT)"
  grep -q '^ *0000C0000002 *1560 .* 510 ' PC.TXT || fail "2024: $(grep 0000C0000002 PC.TXT)"
  crlf "Server FS01 boot at 29/ 2/00 12: 0: 0" >expected
  expect_file boot.log expected
  grep -q '^00000101 02/28/00 23:00 to 03/01/00 01:00  1560    510' <(tr -d '\r' <trace.log) ||
    fail "trace: $(grep ' to ' trace.log)"
  # A start of 2000 typed with two digits, and a four-digit year.
  STAVRIK_TODAY=12/31/2026 run NEW.DAT --start 01/01/24 --end 12/31/2024 -o LATE.TXT --format text
  expect_status 0
  grep -q '^ *0000C0000002 *1560 ' LATE.TXT || fail "2024 alone: $(grep 0000C LATE.TXT)"
  grep -q '0000C0000001' LATE.TXT && fail "2000 counted in a period of 2024"
  end
}

# A working day whose end is not after its start holds no prime time.
test_reversed_working_day_holds_no_prime_time() {
  begin reversed_prime
  "$ORVANE" generate --seed 1 --stations 30 -o G.DAT >/dev/null
  run G.DAT --prime-start 17:00 --prime-end 08:00 --format text
  expect_status 0
  local rows
  rows=$(grep -cE '^ +[0-9A-F]{12} ' PC.TXT)
  [ "$rows" -gt 0 ] || fail "no rows"
  # Every row: prime minutes 0, prime utilisation n/a.
  [ "$(grep -cE '^ +[0-9A-F]{12} +[0-9]+ +[0-9.]+ +0 +n/a$' <(tr -d '\r' <PC.TXT))" = "$rows" ] ||
    fail "$(grep -E '^ +[0-9A-F]{12} ' PC.TXT | head -3)"
  end
}

# 2500 stations logged in from 1993 to 1999: their minutes sum far past 32 bits.
test_sums_do_not_wrap() {
  begin sums
  perl -e '
    sub rec { my ($type, $day, $mon, $year, $h, $m, $i) = @_;
      print pack("x6C6x4Nx1Cx4nN", $year, $mon, $day, $h, $m, 0, $i, $type, 0xC0, $i); }
    rec(3, 1, 1, 93, 0, 0, $_) for 1 .. 2500;
    rec(4, 31, 12, 99, 23, 59, $_) for 1 .. 2500;' >LONG.DAT
  STAVRIK_TODAY=12/31/1999 run LONG.DAT --format text
  expect_status 0
  # Each station: 2556 days less a minute, 3680639 minutes; the average per day 1440.
  grep -q '^ *00C000000001   3680639 ' PC.TXT || fail "$(grep 00C000000001 PC.TXT)"
  [ "$(line_of 'all hours' PC.TXT)" = "           Avg non-zero period (all hours) min/day:   1440" ] ||
    fail "$(line_of 'all hours' PC.TXT)"
  [ "$(line_of 'normal working' PC.TXT)" = "Avg non-zero period (normal working hours) min/day:    510" ] ||
    fail "$(line_of 'normal working' PC.TXT)"
  end
}

# A CSV reader gets the rows and columns of the plain-text report, whatever the source
# names hold.
test_csv_quotes_odd_names() {
  begin csv_names
  rec 3 "96 3 4 8 0 0" 00000101 0000C0000001 >'my,file.DAT'
  rec 4 "96 3 4 9 0 0" 00000101 0000C0000001 >>'my,file.DAT'
  rec 3 "96 3 5 8 0 0" 00000101 0000C0000002 >'say "hi".DAT'
  run 'my,file.DAT' 'say "hi".DAT' --start 03/04/96 --end 03/05/96
  expect_status 0
  grep -q '^" Source(s):","MY,FILE.DAT"'$'\r''$' PC.CSV || fail "$(grep -a 'Source' PC.CSV)"
  grep -q '^"           ","SAY ""HI"".DAT"'$'\r''$' PC.CSV || fail "$(grep -a '^"    ' PC.CSV)"
  end
}

# orvane dump lists the records a file holds, dates month first: nothing more at the end of
# a whole file, the last record marked when the file ends inside it.
test_dump_lists_what_the_file_holds() {
  begin dump
  rec 3 "96 3 15 8 5 9" 00000101 0000C0000001 >WHOLE.DAT
  { cat WHOLE.DAT; rec 4 "96 3 15 9 0 0" 00000101 0000C0000001 | head -c 12; } >CUT.DAT
  : >EMPTY.DAT
  "$ORVANE" dump WHOLE.DAT CUT.DAT EMPTY.DAT >out.txt 2>err.txt
  status=$?
  expect_status 0
  local heads="# offset  time stamp         type client   node         corrupt kind"
  {
    printf '%s\n' "# WHOLE.DAT" "$heads"
    printf '%9s %s\n' 0 "03/15/96 08:05:09    3 00000101 0000C0000001 no      login"
    printf '%s\n' "# CUT.DAT" "$heads"
    printf '%9s %s\n' 0 "03/15/96 08:05:09    3 00000101 0000C0000001 no      login" \
      32 "03/15/96 09:00:00    0 00000000 0000C0000001 no      other (truncated)"
    printf '%s\n' "# EMPTY.DAT" "$heads"
  } >expected
  expect_file out.txt expected
  end
}

test_real_clock_is_accepted
test_data_of_this_century
test_reversed_working_day_holds_no_prime_time
test_sums_do_not_wrap
test_csv_quotes_odd_names
test_dump_lists_what_the_file_holds

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]

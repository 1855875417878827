#!/usr/bin/env bash
# Black-box tests of `orvane sessions` and `orvane usage`: over generated data, every
# entity's sessions add up to its row of the report of the same options, and the usage
# rows to the report's totals (and are the same on one thread and two); a hand-made file for open sessions and the peak; the
# refusals and exit statuses they share with `orvane report`.
# Usage: orvane_sessions_test.sh BUILD_DIR
set -u
# shellcheck source=orvane_lib.sh
source "$(dirname "$0")/orvane_lib.sh"

# "KEY TOTAL PRIME" for every row of a CSV report, sorted.
report_rows() {
  tr -d '\r' <"$1" | awk -F, '$2 ~ /^"[0-9A-F]+ *"$/ {
      key = $2; gsub(/[" ]/, "", key); total = $3; prime = $5
      gsub(/ /, "", total); gsub(/ /, "", prime); print key, total, prime }' | sort
}

# The same from a sessions CSV: the sums of each entity's minutes, open sessions adding
# nothing.
session_sums() {
  tr -d '\r' <"$1" | awk -F, 'NR > 1 { total[$1] += $7; prime[$1] += $8; seen[$1] = 1 }
      END { for (k in seen) print k, total[k], prime[k] }' | sort
}

column_sum() {  # column_sum FILE COLUMN: the sum over the data lines of a CSV
  tr -d '\r' <"$1" | awk -F, -v c="$2" 'NR > 1 { s += $c } END { print s + 0 }'
}

test_sessions_add_up_to_the_report() {
  begin invariant
  "$ORVANE" generate --seed 7 --stations 40 --days 45 --start 02/20/96 -o A.DAT >/dev/null
  "$ORVANE" generate --seed 8 --stations 25 --days 20 --start 03/20/96 -o B.DAT >/dev/null
  local by options
  for by in pc user; do
    options=(--by "$by" --start 03/01/96 --prime-start 09:00 --prime-end 17:15)
    "$ORVANE" report "${options[@]}" --merge inclusive A.DAT B.DAT -o R.CSV >/dev/null 2>&1 ||
      fail "report --by $by"
    rm -f boot.log
    "$ORVANE" sessions "${options[@]}" --merge inclusive A.DAT B.DAT >S.CSV 2>err.txt
    status=$?
    expect_status 0
    [ ! -e boot.log ] || fail "sessions wrote boot.log"
    [ "$(report_rows R.CSV)" = "$(session_sums S.CSV)" ] ||
      fail "--by $by: the sessions do not add up to the report's rows:
$(diff <(report_rows R.CSV) <(session_sums S.CSV) | head -5)"
    [ "$(report_rows R.CSV | wc -l)" -gt 20 ] || fail "--by $by: too few rows to tell"
    local total prime
    total=$(report_rows R.CSV | awk '{ s += $2 } END { print s }')
    prime=$(report_rows R.CSV | awk '{ s += $3 } END { print s }')
    for per in day hour weekday hour-of-week; do
      "$ORVANE" usage --per "$per" "${options[@]}" --merge inclusive A.DAT B.DAT -o U.CSV \
        2>err.txt
      status=$?
      expect_status 0
      local minutes_column=3
      [ "$per" = hour-of-week ] && minutes_column=4
      [ "$(column_sum U.CSV $minutes_column)" = "$total" ] ||
        fail "usage --per $per: $(column_sum U.CSV $minutes_column) minutes, report $total"
      [ "$(column_sum U.CSV $((minutes_column + 1)))" = "$prime" ] ||
        fail "usage --per $per: $(column_sum U.CSV $((minutes_column + 1))) prime, report $prime"
    done
    local started
    started=$(column_sum U.CSV 3)
    [ "$started" = "$(($(wc -l <S.CSV) - 1))" ] || fail "$started sessions started"
    "$ORVANE" sessions --format jsonl "${options[@]}" --merge inclusive A.DAT B.DAT >S.JSONL
    [ "$(wc -l <S.JSONL)" = "$(($(wc -l <S.CSV) - 1))" ] || fail "jsonl lines"
    if command -v sqlite3 >/dev/null; then
      "$ORVANE" sessions --format sqlite -o S.DB "${options[@]}" --merge inclusive \
        A.DAT B.DAT 2>err.txt
      status=$?
      expect_status 0
      [ "$(sqlite3 -separator ' ' S.DB 'SELECT entity, SUM(IFNULL(minutes, 0)),
            SUM(IFNULL(prime_minutes, 0)) FROM sessions GROUP BY entity' | sort)" = \
        "$(report_rows R.CSV)" ] || fail "--by $by: database sessions"
      [ "$(sqlite3 -separator ' ' S.DB 'SELECT entity, total_minutes, prime_minutes
            FROM entities' | sort)" = "$(report_rows R.CSV)" ] || fail "--by $by: entities"
      # Row for row the listing, in the order the sessions closed: none lost, doubled or
      # moved where the database takes them many at a time, open sessions' nulls kept.
      sqlite3 -separator , S.DB 'SELECT s.entity, e.alias, s.station, s.user, s.login,
          s.logout, s.minutes, s.prime_minutes, s.closed_by, f.name FROM sessions s
          JOIN entities e USING (entity) JOIN sources f ON f.number = s.source
          ORDER BY s.id' >D.CSV
      tr -d '\r' <S.CSV | tail -n +2 | cmp -s - D.CSV ||
        fail "--by $by: database rows differ from the listing:
$(tr -d '\r' <S.CSV | tail -n +2 | diff - D.CSV | head -5)"
      [ "$(sqlite3 S.DB 'SELECT COUNT(*) FROM sessions WHERE logout IS NULL
            AND minutes IS NULL AND closed_by IS NULL')" -gt 0 ] ||
        fail "--by $by: no open session in the database"
    else
      echo "skipped: the database checks (no sqlite3 program)"
    fi
    # The files one after the other on two threads: the table counts on the reading
    # thread from the pairing's notes, and every row is as on one thread.
    for per in day hour weekday hour-of-week; do
      "$ORVANE" usage --per "$per" "${options[@]}" --threads 1 A.DAT B.DAT -o U1.CSV 2>err.txt
      "$ORVANE" usage --per "$per" "${options[@]}" --threads 2 A.DAT B.DAT -o U2.CSV 2>err.txt
      [ "$(wc -l <U1.CSV)" -gt 7 ] && cmp -s U1.CSV U2.CSV ||
        fail "--by $by usage --per $per: two threads differ from one:
$(diff U1.CSV U2.CSV | head -5)"
    done
  done
  end
}

# Station 1 from 08:00 to 09:00, station 2 from 09:00 (no overlap) to 10:00, station 3
# logged in at 08:30 and never out: the data ends at 10:00.
test_open_sessions_and_the_peak() {
  begin open_peak
  {
    rec 3 "96 3 4 8 0 0" 00000101 0000C0000001
    rec 3 "96 3 4 8 30 0" 00000103 0000C0000003
    rec 4 "96 3 4 9 0 0" 00000101 0000C0000001
    rec 3 "96 3 4 9 0 0" 00000102 0000C0000002
    rec 4 "96 3 4 10 0 0" 00000102 0000C0000002
  } >A.DAT
  crlf '0000C0000001=Smith, "J"' >PCALIAS.VLT
  "$ORVANE" sessions A.DAT >S.CSV 2>err.txt
  status=$?
  expect_status 0
  expect_file S.CSV <(crlf "entity,alias,station,user,login,logout,minutes,prime_minutes,closed_by,source" \
    "0000C0000001,\"Smith, \"\"J\"\"\",0000C0000001,00000101,1996-03-04T08:00:00,1996-03-04T09:00:00,60,60,logout,A.DAT" \
    "0000C0000002,,0000C0000002,00000102,1996-03-04T09:00:00,1996-03-04T10:00:00,60,60,logout,A.DAT" \
    "0000C0000003,,0000C0000003,00000103,1996-03-04T08:30:00,,,,,A.DAT")
  "$ORVANE" sessions --format jsonl A.DAT >S.JSONL 2>err.txt
  grep -q '^{"entity":"0000C0000001","alias":"Smith, \\"J\\"","station"' S.JSONL ||
    fail "jsonl alias: $(head -1 S.JSONL)"
  grep -q '"login":"1996-03-04T08:30:00","logout":null,"minutes":null,"prime_minutes":null,"closed_by":null,"source":"A.DAT"}$' \
    S.JSONL || fail "jsonl open session: $(tail -1 S.JSONL)"
  "$ORVANE" usage --per hour A.DAT >U.CSV 2>err.txt
  expect_file U.CSV <(crlf "hour,sessions_started,connected_minutes,prime_minutes,stations,users,peak_sessions,peak_at" \
    "1996-03-04T08:00,2,60,60,2,2,2,1996-03-04T08:30" \
    "1996-03-04T09:00,1,60,60,2,2,2,1996-03-04T09:00")
  "$ORVANE" usage --per weekday --format jsonl A.DAT >U.JSONL 2>err.txt
  grep -qx '{"weekday":"Monday","sessions_started":3,"connected_minutes":120,"prime_minutes":120,"stations":3,"users":3,"peak_sessions":2,"peak_at":"1996-03-04T08:30"}' \
    U.JSONL || fail "usage jsonl: $(head -1 U.JSONL)"
  grep -qx '{"weekday":"Tuesday",.*"peak_sessions":0,"peak_at":null}' U.JSONL ||
    fail "an empty weekday: $(sed -n 2p U.JSONL)"
  end
}

test_refusals_are_the_reports() {
  begin refusals
  rec 3 "96 3 4 8 0 0" 00000101 0000C0000001 >A.DAT
  local cases=(
    "sessions --start 13/01/96 A.DAT|orvane sessions: --start 13/01/96: Invalid date - please use format mm/dd/yy"
    "sessions --format xml A.DAT|orvane sessions: --format xml: expected csv, jsonl or sqlite"
    "sessions --format sqlite A.DAT|orvane sessions: --format sqlite: needs -o FILE for the database"
    "sessions --trace 0000C0000001 A.DAT|orvane sessions: --trace: not an option of orvane sessions (it writes no boot.log or trace.log)"
    "sessions MISSING.DAT|orvane sessions: MISSING.DAT: File cannot be opened (or has zero length)"
    "usage A.DAT|orvane usage: --per \"\": expected day, hour, weekday or hour-of-week"
    "usage --per month A.DAT|orvane usage: --per month: expected day, hour, weekday or hour-of-week"
    "usage --per day --format sqlite A.DAT|orvane usage: --format sqlite: expected csv or jsonl"
  )
  local c
  for c in "${cases[@]}"; do
    # shellcheck disable=SC2086
    "$ORVANE" ${c%%|*} >out.txt 2>err.txt
    status=$?
    expect_status 2
    [ "$(head -1 err.txt)" = "${c#*|}" ] || fail "${c%%|*}: $(head -1 err.txt)"
    [ ! -s out.txt ] || fail "${c%%|*} wrote to stdout"
  done
  "$ORVANE" sessions >out.txt 2>err.txt
  status=$?
  expect_status 2
  mkdir locked && chmod 500 locked
  "$ORVANE" sessions -o locked/S.CSV A.DAT >out.txt 2>err.txt
  status=$?
  [ "$(id -u)" -eq 0 ] || expect_status 2
  "$ORVANE" sessions --help >out.txt 2>err.txt
  status=$?
  expect_status 0
  grep -q '^usage: orvane sessions' out.txt || fail "sessions --help"
  "$ORVANE" usage --help >out.txt 2>err.txt
  grep -q '^usage: orvane usage --per' out.txt || fail "usage --help"
  end
}

test_sessions_add_up_to_the_report
test_open_sessions_and_the_peak
test_refusals_are_the_reports

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]

#!/usr/bin/env bash
# Properties of `orvane report` over several sources, on generated data: a file cut into
# consecutive pieces gives the report of the whole file in any naming order and under
# either merge; overlapping copies count once under the exclusive merge; files of several
# servers over one period add up under the inclusive merge; no row is ever negative or has
# more prime than total minutes; data moved from 1996 to 2024 gives the same rows.
# Usage: orvane_merge_test.sh BUILD_DIR
set -u
# shellcheck source=orvane_lib.sh
source "$(dirname "$0")/orvane_lib.sh"
PIECES="$(cd "$(dirname "$0")" && pwd)/accounting_pieces.pl"
export STAVRIK_TODAY=12/31/2026
PERIOD=(--start 03/04/96 --end 04/10/96)

# The report from its column heads to the end: rows, totals and summary.
body() { sed -n '/^"Alias/,$p' "$1"; }

# Runs a report into NAME.CSV with the arguments and keeps its body in NAME.body.
report_as() {
  local name=$1
  shift
  run "$@" -o "$name.CSV"
  expect_status 0
  body "$name.CSV" >"$name.body"
}

expect_same() {  # EXPECTED ACTUAL WHAT
  cmp -s "$1" "$2" || fail "$3 differs: $(diff "$1" "$2" | head -4)"
}

# Every row: minutes and prime minutes not negative, prime not above the total.
expect_sound_rows() {
  awk -F, '/^"[^"]*","[0-9A-F]{12}",/ {
      total = $3 + 0; prime = $5 + 0
      if (total < 0 || prime < 0 || prime > total) { print; bad = 1 }
    } END { exit bad }' "$1" >bad.txt || fail "unsound rows in $1: $(head -2 bad.txt)"
  grep -qE '^"[^"]*","[0-9A-F]{12}",' "$1" || fail "no rows in $1"
}

generate() {  # NAME OPTIONS...
  local name=$1
  shift
  "$ORVANE" generate "$@" -o "$name" >/dev/null || fail "generate $*"
}

# ---------------------------------------------------------------------------------------
test_consecutive_pieces_give_the_whole() {
  begin pieces
  generate G.DAT --seed 21 --stations 60 --days 30 --boots 3
  perl "$PIECES" pieces G.DAT P 0.3 0.65
  for merge in exclusive inclusive; do
    report_as whole G.DAT "${PERIOD[@]}"
    cp boot.log whole.boot
    for order in "P.1 P.2 P.3" "P.3 P.1 P.2" "P.2 P.3 P.1"; do
      # shellcheck disable=SC2086
      report_as split $order --merge $merge "${PERIOD[@]}"
      expect_same whole.body split.body "$merge merge of $order"
      expect_same whole.boot boot.log "boot.log of the $merge merge of $order"
    done
  done
  end
}

test_overlapping_copies_count_once() {
  begin overlap
  generate G.DAT --seed 22 --stations 60 --days 30 --boots 3
  perl "$PIECES" overlap G.DAT C 0.35 0.7
  cp G.DAT COPY.DAT
  report_as whole G.DAT "${PERIOD[@]}"
  cp boot.log whole.boot
  for sources in "C.1 C.2" "C.2 C.1" "G.DAT COPY.DAT" "C.2 G.DAT C.1"; do
    # shellcheck disable=SC2086
    report_as merged $sources "${PERIOD[@]}"
    expect_same whole.body merged.body "exclusive merge of $sources"
    expect_same whole.boot boot.log "boot.log of $sources"
  done
  # The same file under three names is refused before anything is analysed.
  run G.DAT ./G.DAT "$PWD/g.dat"
  expect_status 2
  expect_stderr "orvane report: ./G.DAT: Duplicate file name specified"
  end
}

test_servers_add_up_under_the_inclusive_merge() {
  begin servers
  generate G.DAT --seed 23 --stations 60 --days 30 --boots 3
  perl "$PIECES" servers G.DAT S
  report_as whole G.DAT "${PERIOD[@]}"
  for order in "S.1 S.2" "S.2 S.1"; do
    # shellcheck disable=SC2086
    report_as merged $order --merge inclusive "${PERIOD[@]}"
    expect_same whole.body merged.body "inclusive merge of $order"
  done
  end
}

# The three overlapping files of different months that gave negative stations before.
test_no_row_is_ever_negative() {
  begin negative
  generate A.DAT --seed 1 --start 03/01/96
  generate B.DAT --seed 2 --start 03/10/96
  generate C.DAT --seed 3 --start 03/15/96
  for merge in exclusive inclusive; do
    report_as "${merge:0:2}" A.DAT B.DAT C.DAT --merge $merge --start 03/01/96 --end 04/30/96
    expect_sound_rows "${merge:0:2}.CSV"
    report_as AGAIN C.DAT A.DAT B.DAT --merge $merge --start 03/01/96 --end 04/30/96
    expect_same "${merge:0:2}.body" AGAIN.body "the $merge merge named in another order"
  done
  cmp -s ex.body in.body && fail "the two merges gave the same report"
  end
}

test_2024_gives_the_rows_of_1996() {
  begin shift
  generate G96.DAT --seed 24 --stations 60 --days 30 --boots 3
  perl "$PIECES" shift G96.DAT G24.DAT 28
  report_as y96 G96.DAT --start 03/04/96 --end 04/10/96
  sed 's#/96 #/24 #' boot.log >boot96
  report_as y24 G24.DAT --start 03/04/24 --end 04/10/24
  expect_same y96.body y24.body "the 2024 report"
  expect_same boot96 boot.log "the 2024 boot.log"
  grep -q 'Period:",03/04/24," to ",04/0[0-9]/24,' y24.CSV || fail "$(grep Period y24.CSV)"
  end
}

test_consecutive_pieces_give_the_whole
test_overlapping_copies_count_once
test_servers_add_up_under_the_inclusive_merge
test_no_row_is_ever_negative
test_2024_gives_the_rows_of_1996

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]

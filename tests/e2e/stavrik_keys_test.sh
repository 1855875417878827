#!/usr/bin/env bash
# stavrik's keys in a real terminal: F1 help at a question and during the analysis, F2
# picking a data file, S stopping the analysis of a large file, a station traced with /P,
# and the completion message reaching "send" with exactly its three arguments.
source "$(dirname "$0")/stavrik_lib.sh" "$1"

export STAVRIK_NETWARE=0 STAVRIK_TODAY=03/31/1996
P1="Specify source file:"
P2="Specify ADDITIONAL source file (return to continue):"
PPE="END of normal working day (hh:mm) [16:30]:"

DATA="$WORK/data"
mkdir -p "$DATA"
"$ORVANE" generate --seed 7 --stations 25 --days 28 --start 03/04/96 -o "$DATA/MARCH96.DAT"

# Answers every question after the source files with its default, up to the prime time.
defaults_after_sources() {
  answer "Output format: U=by user P=by PC [by PC]:"
  answer "Output format: P=plain text C=csv [csv]:"
  answer "Give output file for results [PC.CSV]:"
  answer "Give start date (mm/dd/yy) [$1]:"
  answer "Give end date (mm/dd/yy) [$2]:"
  answer_default "Working days in period specified ["
  answer "START of normal working day (hh:mm) [08:00]:"
}

# --- F1 at a question, F2 picking from two data files.
RUN="$WORK/pick"
install_dir "$RUN"
cp "$DATA/MARCH96.DAT" "$RUN/MARCH96.DAT"
cp "$DATA/MARCH96.DAT" "$RUN/OTHER.DAT"
start_in "$RUN" "./stavrik"
wait_prompt "$P1"
keys F1
wait_for "SOURCE FILE" 6
wait_for "Hit any key to CONTINUE" 17
expect_style 6 10 "37 40"
keys x
wait_gone "Hit any key to CONTINUE"
expect_cells 20 1 "$P1"
keys F2
wait_for "OTHER.DAT" 17
expect_cells 17 14 "MARCH96.DAT"
expect_style 17 14 "93 40"
expect_style 17 28 "30 42"
keys Right Enter
wait_prompt "$P2"
screen | grep -qF '\OTHER.DAT' || fail "the picked file is not listed"
expect_cells 5 1 "(1) Source file┼C:\\"
keys F2
wait_for "MARCH96.DAT" 17
keys Escape
wait_prompt "Output format: U=by user P=by PC [by PC]:"
keys End
wait_for "Hit any key to EXIT" 17
keys x
expect_clean_exit 0

# --- A traced station: its panel line, and trace.log as the batch command writes it.
ADDRESS=$("$ORVANE" dump "$DATA/MARCH96.DAT" | awk '$8 == "login" && !found { print $6; found = 1 }')
RUN="$WORK/trace"
install_dir "$RUN"
cp "$DATA/MARCH96.DAT" "$RUN"
start_in "$RUN" "./stavrik /p:${ADDRESS,,} ignored"
answer "$P1" "march96.dat"
wait_for "Tracing address┼$ADDRESS to TRACE.log" 16
expect_style 16 1 "37 44"
answer "$P2"
defaults_after_sources 03/04/96 03/31/96
answer "$PPE"
wait_for "All parameters entered correctly? (Y/N)" 21
keys y
wait_for "Do you want periods adjusted to match data analysed? (Y/N)" 21
keys n
wait_for "Hit any key to EXIT" 17
keys x
expect_clean_exit 0
mkdir -p "$WORK/trace-batch"
cp "$DATA/MARCH96.DAT" "$WORK/trace-batch"
(cd "$WORK/trace-batch" && "$ORVANE" report --trace "$ADDRESS" MARCH96.DAT >/dev/null)
grep -qF "Traced address: $ADDRESS" "$RUN/trace.log" || fail "trace.log has no header"
cmp -s "$RUN/trace.log" "$WORK/trace-batch/trace.log" || fail "trace.log differs from the batch one"
cmp -s "$RUN/PC.CSV" "$WORK/trace-batch/PC.CSV" || fail "the traced report differs"

# --- The completion message: a stand-in send on PATH records its arguments; the typed
# --- user cannot make a command interpreter run anything.
RUN="$WORK/notify"
install_dir "$RUN"
cp "$DATA/MARCH96.DAT" "$RUN"
mkdir -p "$WORK/bin"
cat >"$WORK/bin/send" <<STUB
#!/bin/sh
printf '%s\n' "\$#" "\$@" >"$WORK/send.out"
STUB
chmod +x "$WORK/bin/send"
start_in "$RUN" "env STAVRIK_NETWARE=1 PATH=$WORK/bin:$PATH ./stavrik"
answer "$P1" "march96.dat"
answer "$P2"
defaults_after_sources 03/04/96 03/31/96
answer "$PPE"
answer "Give (optional) user to send completion message to:" "fred; touch hacked"
wait_for "Completion tell┼FRED; TOUCH HACKED" 10
wait_for "All parameters entered correctly? (Y/N)" 21
keys y
wait_for "Do you want periods adjusted to match data analysed? (Y/N)" 21
keys n
wait_for "Hit any key to EXIT" 17
keys x
expect_clean_exit 0
printf '3\nStavrik completed.\nto\nFRED; TOUCH HACKED\n' | cmp -s - "$WORK/send.out" ||
  fail "send got other arguments: $(cat "$WORK/send.out" 2>/dev/null)"
[ -e "$RUN/hacked" ] && fail "the user's text ran as a command"

# --- S stops the analysis of a large file; F1 during the analysis shows its help.
export STAVRIK_TODAY=12/31/1999
RUN="$WORK/stop"
install_dir "$RUN"
"$ORVANE" generate --seed 3 --stations 500 --records 1000000 --start 01/02/96 -o "$RUN/BIG1.DAT"
# Copies, not links: a link is the same file, refused as a duplicate.
for n in 2 3 4 5 6; do cp "$RUN/BIG1.DAT" "$RUN/BIG$n.DAT"; done
start_in "$RUN" "./stavrik"
answer "$P1" "big1.dat"
for n in 2 3 4 5 6; do answer "$P2" "big$n.dat"; done
answer "$P2"
answer "Data merge method I (inclusive) or E (exclusive) [E]:"
defaults_after_sources 01/02/96 12/31/99
answer "$PPE"
wait_for "All parameters entered correctly? (Y/N)" 21
# F1 typed with the Yes waits in the keyboard buffer for the first refresh of the pass,
# which reads it and shows the help while the pass stands still; S typed with the key that
# closes the help is then read by the next refresh. No race with the speed of the pass.
keys y F1
wait_for "ANALYSIS IN PROGRESS"
wait_for "(total)" 17
expect_cells 22 1 "S:Stop analysis  F1:Help"
expect_style 22 1 "31 47"
keys x S
wait_gone "ANALYSIS IN PROGRESS"
wait_for "Do you want periods adjusted to match data analysed? (Y/N)" 21
expect_cells 22 1 "        "
analysed=$(row 17 | sed -n 's/.*analysed: *\([0-9]*\) (total).*/\1/p')
[ -n "$analysed" ] && [ "$analysed" -lt 3000000 ] || fail "the stop did not end the pass early ($analysed)"
echo "analysis stopped after $analysed of 6000000 records"
keys n
wait_for "Hit any key to EXIT" 17
keys x
expect_clean_exit 0
[ -s "$RUN/PC.CSV" ] || fail "no report after a stop"
[ -e "$RUN/boot.log" ] || fail "no boot.log after a stop"

finish

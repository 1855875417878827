#!/usr/bin/env bash
# stavrik in a real terminal from start to exit: a full run by PC and one by user whose
# reports equal those of `orvane report` on the same answers, a No at the confirmation
# followed by a second cycle, a report name with directories, a warning after the pass, and
# End at a prompt.
source "$(dirname "$0")/stavrik_lib.sh" "$1"

export STAVRIK_TODAY=03/31/1996 STAVRIK_NETWARE=0
P1="Specify source file:"
P2="Specify ADDITIONAL source file (return to continue):"
PM="Data merge method I (inclusive) or E (exclusive) [E]:"
PU="Output format: U=by user P=by PC [by PC]:"
PC="Output format: P=plain text C=csv [csv]:"
PPS="START of normal working day (hh:mm) [08:00]:"
PPE="END of normal working day (hh:mm) [16:30]:"

DATA="$WORK/data"
mkdir -p "$DATA"
"$ORVANE" generate --seed 7 --stations 25 --days 28 --start 03/04/96 -o "$DATA/MARCH96.DAT"
"$ORVANE" generate --seed 8 --stations 12 --days 14 --start 03/18/96 -o "$DATA/LATE96.DAT"

# The same analysis by the batch command, in its own directory.
batch_report() {
  local dir=$1
  shift
  mkdir -p "$dir"
  cp "$DATA"/*.DAT "$dir"
  (cd "$dir" && "$ORVANE" report "$@" >/dev/null)
}

same_file() {
  cmp -s "$1" "$2" || fail "$1 differs from $2"
}

# --- A full run by PC, every default taken, and its screens.
RUN="$WORK/bypc"
install_dir "$RUN"
cp "$DATA/MARCH96.DAT" "$RUN"
start_in "$RUN" "./stavrik"
wait_prompt "$P1"
expect_cells 1 1 "╓──"
expect_cells 2 37 "Orvane"
expect_style 2 37 "97 44"
expect_style 1 1 "93 44"
expect_cells 3 16 "┬"
expect_cells 4 1 "    Alias files┼No PC Alias file, No User Alias file."
expect_style 4 1 "37 44"
expect_cells 18 75 "v1.20"
expect_cells 19 16 "┴"
expect_cells 22 1 "F1:Help F2:Data File list End:Leave program"
expect_style 22 1 "31 47"
type_text "march96.dat"
keys Enter
answer "$P2"
answer "$PU"
answer "$PC"
answer "Give output file for results [PC.CSV]:"
answer "Give start date (mm/dd/yy) [03/04/96]:"
answer "Give end date (mm/dd/yy) [03/31/96]:"
answer "Working days in period specified [ 20]:"
answer "$PPS"
answer "$PPE"
wait_for "All parameters entered correctly? (Y/N)" 21
expect_cells 5 1 "(1) Source file┼MARCH96.DAT"
expect_cells 5 66 "03/04/96 07:32"
expect_cells 6 1 " Output formats┼By PC station addr, CSV text."
expect_cells 7 1 "    Output file┼PC.CSV"
expect_cells 8 1 "         Period┼03/04/96 to 03/31/96 = 28 total day(s)"
expect_cells 8 57 " 20 working day(s)"
expect_cells 9 1 "     Prime time┼08:00 to 16:30 (Monday to Friday)"
for r in 4 5 6 7 8 9; do expect_cells "$r" 16 "┼"; done
for r in 10 15 18; do expect_cells "$r" 16 "│"; done
expect_cells 20 18 "┌"
expect_style 21 21 "93 44"
keys y
wait_for "Do you want periods adjusted to match data analysed? (Y/N)" 21
expect_cells 5 1 "(1)   PROCESSED┼MARCH96.DAT"
expect_cells 17 1 " Started search┼"
expect_cells 17 44 " 2162 (total)  2162 (matched) "
expect_cells 18 1 "  Match reached┼03/31/96 "
expect_cells 18 38 "  PCs: 25"
keys n
wait_for "Hit any key to EXIT" 17
expect_cells 22 1 "Output is saved in PC.CSV"
expect_style 17 33 "37 41"
keys x
expect_clean_exit 0
batch_report "$WORK/bypc-batch" MARCH96.DAT
same_file "$RUN/PC.CSV" "$WORK/bypc-batch/PC.CSV"
same_file "$RUN/boot.log" "$WORK/bypc-batch/boot.log"

# --- By user, plain text, two files merged inclusively, a typed start date and period
# --- adjusted; then No at the confirmation and a second cycle with other answers.
RUN="$WORK/byuser"
install_dir "$RUN"
cp "$DATA"/*.DAT "$RUN"
start_in "$RUN" "./stavrik"
answer "$P1" "MARCH96.DAT"
answer "$P2" "late96.dat"
answer "$P2"
answer "$PM" "x"
wait_for "Please enter I (inclusive) or E (exclusive)  press <ESC>" 16
expect_style 16 30 "93 41"
keys Escape
answer "$PM" "i"
answer "$PU" "u"
answer "$PC" "p"
answer "Give output file for results [USER.TXT]:"
answer "Give start date (mm/dd/yy) [03/04/96]:" "03/11/96"
answer "Give end date (mm/dd/yy) [03/31/96]:"
answer "Working days in period specified [ 15]:"
answer "$PPS" "08:30"
answer "$PPE"
wait_for "All parameters entered correctly? (Y/N)" 21
expect_cells 7 1 "  Data merge by┼Including all data"
expect_cells 8 1 " Output formats┼By user, plain text."
keys n
wait_prompt "$P1"
expect_cells 5 1 "               │"
answer "$P1" "late96.dat"
answer "$P2" "march96.dat"
answer "$P2"
answer "$PM" "i"
answer "$PU" "u"
answer "$PC" "p"
answer "Give output file for results [USER.TXT]:"
answer "Give start date (mm/dd/yy) [03/04/96]:" "03/11/96"
answer "Give end date (mm/dd/yy) [03/31/96]:" "03/29/96"
answer "Working days in period specified [ 15]:"
answer "$PPS" "08:30"
answer "$PPE"
wait_for "All parameters entered correctly? (Y/N)" 21
keys y
wait_for "Do you want periods adjusted to match data analysed? (Y/N)" 21
keys y
wait_for "Hit any key to EXIT" 17
expect_cells 21 1 "Periods adjusted to match data.  Total:"
expect_cells 22 1 "Output is saved in USER.TXT"
keys x
expect_clean_exit 0
batch_report "$WORK/byuser-batch" LATE96.DAT MARCH96.DAT --merge inclusive --by user \
  --format text --start 03/11/96 --end 03/29/96 --prime-start 08:30 --adjust
same_file "$RUN/USER.TXT" "$WORK/byuser-batch/USER.TXT"

# --- On the system clock: today's two-digit year is read by the century window, so the
# --- default end date is accepted; a start date typed with four digits keeps its year; the
# --- same file named again by another name is refused.
RUN="$WORK/clock"
install_dir "$RUN"
cp "$DATA/MARCH96.DAT" "$RUN"
start_in "$RUN" "env -u STAVRIK_TODAY ./stavrik"
answer "$P1" "MARCH96.DAT"
# The same file by another name is a duplicate too, beside the dialogue's prefix rule.
answer "$P2" "./march96.dat"
wait_for "Duplicate file name specified  press <ESC>" 16
keys Escape
answer "$P2"
answer "$PU"
answer "$PC"
answer "Give output file for results [PC.CSV]:"
answer "Give start date (mm/dd/yy) [03/04/96]:" "03/11/1996"
answer "Give end date (mm/dd/yy) [$(date +%m/%d/%y)]:"
answer_default "Working days in period specified"
answer "$PPS"
answer "$PPE"
wait_for "All parameters entered correctly? (Y/N)" 21
expect_cells 8 1 "         Period┼03/11/1996 to $(date +%m/%d/%y) ="
keys y
wait_for "Do you want periods adjusted to match data analysed? (Y/N)" 21
keys n
wait_for "Hit any key to EXIT" 17
keys x
expect_clean_exit 0
(
  unset STAVRIK_TODAY
  batch_report "$WORK/clock-batch" MARCH96.DAT --start 03/11/96
)
# The same rows and summary as the batch run with the two-digit start date.
same_file <(sed 1,3d "$RUN/PC.CSV") <(sed 1,3d "$WORK/clock-batch/PC.CSV")

# --- A report name with directories: the name rules cut its last component only, the
# --- directories are found as typed names are; the run's own files are refused.
RUN="$WORK/dirs"
install_dir "$RUN"
cp "$DATA/MARCH96.DAT" "$RUN"
mkdir "$RUN/Reports"
start_in "$RUN" "./stavrik"
answer "$P1" "march96.dat"
answer "$P2"
answer "$PU"
answer "$PC"
for own in boot.log STAVRIK march96.dat; do
  answer "Give output file for results [PC.CSV]:" "$own"
  wait_for "File cannot be opened  press <ESC>" 16
  keys Escape
done
answer "Give output file for results [PC.CSV]:" 'reports\march-report.csv'
answer "Give start date (mm/dd/yy) [03/04/96]:"
answer "Give end date (mm/dd/yy) [03/31/96]:"
answer "Working days in period specified [ 20]:"
answer "$PPS"
answer "$PPE"
wait_for "All parameters entered correctly? (Y/N)" 21
expect_cells 7 1 '    Output file┼reports\march-re.csv'
keys y
wait_for "Do you want periods adjusted to match data analysed? (Y/N)" 21
keys n
wait_for "Hit any key to EXIT" 17
expect_cells 22 1 'Output is saved in reports\march-re.csv'
keys x
expect_clean_exit 0
same_file "$RUN/Reports/march-re.csv" "$WORK/bypc-batch/PC.CSV"
[ "$(ls "$RUN/Reports")" = "march-re.csv" ] || fail "Reports/ holds $(ls "$RUN/Reports")"

# --- A period without records: the warning stays under the key line and asks nothing.
RUN="$WORK/warning"
install_dir "$RUN"
"$ORVANE" generate --seed 7 --stations 3 --days 2 --start 03/04/96 -o "$RUN/EARLY.DAT"
start_in "$RUN" "./stavrik"
answer "$P1" "early.dat"
answer "$P2"
answer "$PU"
answer "$PC"
answer "Give output file for results [PC.CSV]:"
answer "Give start date (mm/dd/yy) [03/04/96]:" "03/20/96"
answer "Give end date (mm/dd/yy) [03/31/96]:"
answer_default "Working days in period specified"
answer "$PPS"
answer "$PPE"
wait_for "All parameters entered correctly? (Y/N)" 21
keys y
wait_for "Do you want periods adjusted to match data analysed? (Y/N)" 21
expect_cells 24 1 "Warning: no record of the period was analysed"
keys n
wait_for "Hit any key to EXIT" 17
expect_cells 24 1 "Warning: no record of the period was analysed"
[ "$(style_at 24 1)" = "$(style_at 22 1)" ] || fail "the warning is not in the colours of row 22"
keys x
expect_clean_exit 0

# --- End at a prompt: the exit box, status 0, nothing analysed.
RUN="$WORK/end"
install_dir "$RUN"
cp "$DATA/MARCH96.DAT" "$RUN"
start_in "$RUN" "./stavrik"
answer "$P1" "march96.dat"
answer "$P2"
answer "$PU"
answer "$PC"
wait_prompt "Give output file for results [PC.CSV]:"
keys End
wait_for "Hit any key to EXIT" 17
expect_cells 16 30 "╔═══"
keys Enter
expect_clean_exit 0
[ -e "$RUN/boot.log" ] && fail "End analysed something"

finish

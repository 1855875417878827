#!/usr/bin/env bash
# The programs as installed: `cmake --install` to a prefix puts the programs, the help
# file, the manual pages and the bash completion in place; stavrik found on PATH (through
# a link, as a ~/bin or /usr/local/bin entry would be) runs in a data directory and finds
# its help file under the prefix; the completion offers commands, options and their values.
source "$(dirname "$0")/stavrik_lib.sh" "$1"

export STAVRIK_TODAY=03/31/1996 STAVRIK_NETWARE=0
PREFIX="$WORK/prefix"
cmake --install "$BUILD" --prefix "$PREFIX" >/dev/null
for f in bin/stavrik bin/orvane share/orvane/velt.hlp share/man/man1/stavrik.1 \
    share/man/man1/orvane.1 share/bash-completion/completions/orvane; do
  [ -s "$PREFIX/$f" ] || fail "cmake --install did not put $f in place"
done

mkdir -p "$WORK/links" "$WORK/data"
ln -s "$PREFIX/bin/stavrik" "$WORK/links/stavrik"
"$PREFIX/bin/orvane" generate --seed 3 --stations 4 --days 7 -o "$WORK/data/WEEK.DAT"
start_in "$WORK/data" "env PATH=$WORK/links:\$PATH stavrik"
wait_prompt "Specify source file:"
keys F1
wait_for "SOURCE FILE" 6
keys x
wait_gone "SOURCE FILE"
keys F2
wait_for "WEEK.DAT"
keys End
wait_for "Hit any key to EXIT" 17
keys x
expect_clean_exit 0

# Completion: the words offered for a command line, the cursor in its last word.
complete_line() {  # DIRECTORY WORD...
  local dir=$1
  shift
  (cd "$dir" && bash -c 'source "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1));
    _orvane; [ ${#COMPREPLY[@]} -eq 0 ] || printf "%s\n" "${COMPREPLY[@]}" | sort | tr "\n" " "' \
    _ "$PREFIX/share/bash-completion/completions/orvane" "$@")
}
mkdir -p "$WORK/data/logs"
while IFS='|' read -r words want; do
  read -ra line <<<"$words"
  [ "${words: -1}" = " " ] && line+=("")
  got=$(complete_line "$WORK/data" "${line[@]}")
  [ "$got" = "$want" ] || fail "completion of \"$words\": expected \"$want\", got \"$got\""
done <<'CASES'
orvane |--help --version dump generate report sessions usage 
orvane re|report 
orvane report --f|--format 
orvane report --by |pc user 
orvane report --by = |pc user 
orvane report --merge i|inclusive 
orvane report --format |csv html json text 
orvane sessions --format |csv jsonl sqlite 
orvane usage --per h|hour hour-of-week 
orvane sessions --t|--threads 
orvane report --start |
orvane report W|WEEK.DAT 
orvane report -o W|WEEK.DAT 
orvane report --log-dir |logs 
orvane dump W|WEEK.DAT 
orvane generate --st|--start --stations 
CASES

finish

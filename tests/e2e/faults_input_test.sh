#!/usr/bin/env bash
# Faults in what orvane reads: alias files that vanish, cannot be read, are binary or have
# a line of a megabyte; source files that are no regular files, hold no accounting data or
# are larger than 4 GiB; eight sources at once; 2500 stations with 2501 aliases; hostile
# option values and malformed STAVRIK_* settings. No run may crash (a status above 2).
source "$(dirname "$0")/faults_lib.sh"

source_dir=$(new_dir sources)
make_month "$source_dir/MAR96.DAT"
run "$source_dir" "$orvane" report MAR96.DAT
cp "$source_dir/PC.CSV" "$scratch/plain.csv"
first_key=$(grep -o '"0000C0[0-9A-F]\{6\}"' "$scratch/plain.csv" | head -1 | tr -d '"')

in_range() { [ "$status" -ge 0 ] && [ "$status" -le 2 ]; }

# --- Alias files.
alias_case() {  # NAME: makes a directory with the month, PCALIAS.VLT filled by the caller
  local dir
  dir=$(new_dir "alias-$1")
  cp "$source_dir/MAR96.DAT" "$dir/"
  echo "$dir"
}
dir=$(alias_case binary)
head -c 65536 /dev/urandom >"$dir/PCALIAS.VLT"
printf '\n%s=After the noise\n' "$first_key" >>"$dir/PCALIAS.VLT"
run "$dir" "$orvane" report MAR96.DAT
check "binary alias file: the report is made" [ "$status" -eq 0 ]
dir=$(alias_case long-line)
{ head -c 1048576 /dev/zero | tr '\0' 'x'; printf '=a megabyte of key\n%s=Front desk\n' "$first_key"; } \
  >"$dir/PCALIAS.VLT"
run "$dir" "$orvane" report MAR96.DAT
check "alias file with a line of a megabyte: the report is made" [ "$status" -eq 0 ]
check "alias file with a line of a megabyte: the next line still names its station" \
  grep -q "\"Front desk          \",\"$first_key\"" "$dir/PC.CSV"
dir=$(alias_case directory)
mkdir "$dir/PCALIAS.VLT"
run "$dir" "$orvane" report MAR96.DAT
check "alias file that is a directory: taken as absent" \
  eval '[ "$status" -eq 0 ] && same_file "$dir/PC.CSV" "$scratch/plain.csv"'
dir=$(alias_case dangling)
ln -s gone.vlt "$dir/PCALIAS.VLT"
run "$dir" "$orvane" report MAR96.DAT
check "alias file that is a dangling link: taken as absent" \
  eval '[ "$status" -eq 0 ] && same_file "$dir/PC.CSV" "$scratch/plain.csv"'
if unprivileged_can_run; then
  dir=$(alias_case unreadable)
  chmod 777 "$dir"
  printf '%s=Front desk\r\n' "$first_key" >"$dir/PCALIAS.VLT"
  chmod 000 "$dir/PCALIAS.VLT"
  run "$dir" unprivileged "$orvane" report MAR96.DAT
  check "unreadable alias file: exit 1" [ "$status" -eq 1 ]
  check "unreadable alias file: the user is told" contains "$err" "PCALIAS.VLT cannot be read"
  check "unreadable alias file: the report is made without names" \
    eval 'grep -q "Summary of results" "$dir/PC.CSV" && ! grep -q "Front desk" "$dir/PC.CSV"'
else
  skip "unreadable alias file" "the unprivileged user cannot run $orvane"
fi

# --- 2500 stations, every one with an alias, behind a first alias that matches none: the
# 2501st line names the last station.
dir=$(new_dir many)
"$orvane" generate --seed 11 --stations 2500 --days 28 --start 03/04/96 -o "$dir/MANY.DAT"
run "$dir" "$orvane" report MANY.DAT
stations=$(grep -c '^"                    ","0000' "$dir/PC.CSV")
check "2500 stations: all in the report" [ "$stations" -eq 2500 ]
{
  printf 'FFFFFFFFFFFF=Nobody\r\n'
  grep -o '"0000[0-9A-F]\{8\}"' "$dir/PC.CSV" | tr -d '"' | awk '{printf "%s=Station %d\r\n", $1, NR}'
  printf '000000000000=Line 2502 is not read\r\n'
} >"$dir/PCALIAS.VLT"
run "$dir" "$orvane" report MANY.DAT
check "2500 stations, 2501 aliases: the report is made" [ "$status" -eq 0 ]
check "2500 stations, 2501 aliases: every station has its name" \
  [ "$(grep -c '^"Station [0-9]* *","0000' "$dir/PC.CSV")" -eq 2500 ]
check "2500 stations, 2501 aliases: the last line kept names the last station" \
  grep -q '^"Station 2500  ' "$dir/PC.CSV"

# --- Sources that are no accounting files or no regular files: refused at their check,
# without waiting on a pipe or reading a device without end.
dir=$(new_dir odd-sources)
mkdir "$dir/DIR.DAT"
mkfifo "$dir/PIPE.DAT"
ln -s /dev/zero "$dir/ZERO.DAT"
ln -s missing.dat "$dir/GONE.DAT"
: >"$dir/EMPTY.DAT"
head -c 100000 /dev/urandom >"$dir/NOISE.DAT"
for name in DIR.DAT PIPE.DAT ZERO.DAT GONE.DAT EMPTY.DAT; do
  run "$dir" "$orvane" report "$name"
  check "source $name: refused, exit 2" \
    eval '[ "$status" -eq 2 ] && contains "$err" "File cannot be opened"'
done
run "$dir" "$orvane" report NOISE.DAT
check "source of random bytes: refused or analysed, no crash" in_range
run "$dir" "$orvane" dump PIPE.DAT
check "dump of a pipe nobody writes: an empty listing, no wait" [ "$status" -eq 0 ]
run "$dir" "$orvane" dump DIR.DAT ZERO.DAT
check "dump of a directory and a device: refused with reasons, exit 1" \
  eval '[ "$status" -eq 1 ] && contains "$err" "Is a directory" && contains "$err" "not a regular file"'

# --- Eight sources at once, and nine.
dir=$(new_dir eight)
names=()
for n in 1 2 3 4 5 6 7 8 9; do
  "$orvane" generate --seed "$n" --stations 10 --days 7 --start "03/0$n/96" -o "$dir/SRC$n.DAT"
  names+=("SRC$n.DAT")
done
run "$dir" "$orvane" report --merge inclusive "${names[@]:0:8}"
check "eight sources: the report is made" [ "$status" -eq 0 ]
check "eight sources: all named in the report" [ "$(grep -o 'SRC[1-8].DAT' "$dir/PC.CSV" | sort -u | wc -l)" -eq 8 ]
run "$dir" "$orvane" report "${names[@]}"
check "nine sources: a usage error" eval '[ "$status" -eq 2 ] && contains "$err" "one to eight"'
run "$dir" "$orvane" report SRC1.DAT src1.dat
check "the same source twice: refused" \
  eval '[ "$status" -eq 2 ] && contains "$err" "Duplicate file name"'

# --- A source larger than 4 GiB: the month, a hole of zeros (records the reader skips)
# past the 4 GiB mark, then April. It must give the report of the month and April alone.
dir=$(new_dir big)
near=$(new_dir big-reference)
"$orvane" generate --seed 8 --stations 25 --days 20 --start 04/01/96 -o "$scratch/APR96.DAT"
cat "$source_dir/MAR96.DAT" "$scratch/APR96.DAT" >"$near/SRC.DAT"
cp "$source_dir/MAR96.DAT" "$dir/SRC.DAT"
month=$(stat -c %s "$dir/SRC.DAT")
# The hole ends on a whole number of 22-byte zero records, so April starts on a record.
size=$(((4 * 1024 * 1024 * 1024 + 4096 - month) / 22 * 22 + month))
truncate -s "$size" "$dir/SRC.DAT"
cat "$scratch/APR96.DAT" >>"$dir/SRC.DAT"
export STAVRIK_TODAY=04/30/1996
run "$near" "$orvane" report SRC.DAT --end 04/30/96
run "$dir" "$orvane" report SRC.DAT --end 04/30/96
check "source of $(stat -c %s "$dir/SRC.DAT") bytes: the report is made" [ "$status" -eq 0 ]
check "source past 4 GiB: the same report as without the hole" same_file "$dir/PC.CSV" "$near/PC.CSV"
check "source past 4 GiB: the same boot.log" same_file "$dir/boot.log" "$near/boot.log"
rm -f "$dir/SRC.DAT"
export STAVRIK_TODAY=03/31/1996

# --- Hostile option values: a refusal or a report, never a crash.
dir=$(new_dir options)
cp "$source_dir/MAR96.DAT" "$dir/"
hostile=(
  "--working-days -99999999999999999999999999999999999999999999"
  "--working-days 99999999999999999999999999999999999999999999"
  "--working-days .  --start 03/04/96"
  "--prime-start 99:99" "--prime-start 08:00 --prime-end 07:00" "--prime-end ab:cd"
  "--start 00/00/00" "--start 02/30/96" "--end 12/99/95" "--start 03/04/96 --end 03/04/96"
  "--trace ZZZZZZZZZZZZ" "--trace 00" "--output ." "--output ........" "--by x" "--merge"
)
for options in "${hostile[@]}"; do
  # shellcheck disable=SC2086
  run "$dir" "$orvane" report MAR96.DAT $options
  check "hostile value $options: status $status" in_range
done

# --- Malformed settings: refused at start with a message naming the setting, exit 2.
dir=$(new_dir settings)
cp "$source_dir/MAR96.DAT" "$dir/"
for setting in STAVRIK_TODAY=02/30/1996 STAVRIK_TODAY=1996-03-31 STAVRIK_TODAY=02/20/0099 \
  STAVRIK_XMS_KB=lots STAVRIK_XMS_KB=-1 STAVRIK_CPU=486DX STAVRIK_CPU=99999999999999999999 \
  STAVRIK_NETWARE=yes STAVRIK_NETWARE=; do
  run "$dir" env "$setting" "$orvane" report MAR96.DAT
  check "malformed $setting: exit 2 naming the setting" \
    eval '[ "$status" -eq 2 ] && contains "$err" "${setting%%=*}" && [ ! -e "$dir/boot.log" ]'
done

finish

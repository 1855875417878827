#!/usr/bin/env bash
# Black-box tests of the report's JSON document and web page: over generated data, the rows,
# totals and bands they hold are those of the CSV report of the same options; the page, loaded
# in a real headless browser, shows the same numbers and renders.
# Usage: orvane_formats_test.sh BUILD_DIR
set -u
# shellcheck source=orvane_lib.sh
source "$(dirname "$0")/orvane_lib.sh"

# "KEY TOTAL PRIME" for every row of a CSV report, in report order (counted from the right:
# an alias may hold a comma).
csv_rows() {
  tr -d '\r' <"$1" | awk -F, 'NF >= 6 && $(NF - 4) ~ /^"[0-9A-F]+ *"$/ {
      key = $(NF - 4); gsub(/[" ]/, "", key); total = $(NF - 3); prime = $(NF - 1)
      gsub(/ /, "", total); gsub(/ /, "", prime); print key, total, prime }'
}

# The value after the CSV report's line whose label holds the text.
csv_figure() {
  tr -d '\r' <"$1" | awk -F, -v label="$2" 'index($1, label) { v = $2; gsub(/ /, "", v); print v }'
}

# The counts of the summary: ten lines "TOTAL PRIME", then nine session counts.
csv_bands() {
  tr -d '\r' <"$1" | awk -F, '$1 ~ /%"? *$/ && NF == 3 { a = $2; b = $3; gsub(/ /, "", a);
      gsub(/ /, "", b); print a, b } /^"(<|>=)/ { v = $NF; gsub(/ /, "", v); print v }'
}

# Aliases for the first two stations of a report.
aliases() {
  local keys
  mapfile -t keys < <(csv_rows "$1" | awk 'NR <= 2 { print $1 }')
  crlf "${keys[0]}=Reception, front" "${keys[1]}=\"Lab\" 2" >PCALIAS.VLT
}

test_json_holds_the_csv_figures() {
  begin json
  if ! command -v jq >/dev/null; then
    echo "skipped: the JSON checks (no jq program)"
    end
    return
  fi
  "$ORVANE" generate --seed 7 --stations 40 --days 45 --start 02/20/96 -o A.DAT >/dev/null
  run --start 03/01/96 -o R.CSV A.DAT
  aliases R.CSV
  local by options key
  for by in pc user; do
    key=station
    [ "$by" = user ] && key=user_id
    options=(--by "$by" --start 03/01/96 --working-days 20 --prime-start 09:00 A.DAT)
    run "${options[@]}" -o R.CSV
    expect_status 0
    run "${options[@]}" --format json
    expect_status 0
    local name=PC.JSON
    [ "$by" = user ] && name=USER.JSON
    [ -f "$name" ] || { fail "--by $by: no $name"; continue; }
    [ "$(csv_rows R.CSV)" = "$(jq -r ".rows[] | \"\(.$key) \(.total_minutes) \(.prime_minutes)\"" \
      "$name")" ] || fail "--by $by: the rows differ:
$(diff <(csv_rows R.CSV) <(jq -r ".rows[] | \"\(.$key) \(.total_minutes) \(.prime_minutes)\"" \
        "$name") | head -5)"
    [ "$(csv_rows R.CSV | wc -l)" -gt 20 ] || fail "--by $by: too few rows to tell"
    local figures
    figures="$(csv_figure R.CSV 'Total quantity recorded') $(csv_figure R.CSV 'Total non-zero')"
    figures+=" $(csv_figure R.CSV '(all hours)') $(csv_figure R.CSV '(normal working hours)')"
    [ "$figures" = "$(jq -r '[.totals.quantity_recorded, .totals.non_zero_quantity,
        .averages.non_zero_minutes_per_day,
        .averages.non_zero_prime_minutes_per_working_day] | join(" ")' "$name")" ] ||
      fail "--by $by: totals and averages differ from the CSV's: $figures"
    [ "$(csv_bands R.CSV)" = "$(jq -r '(.summary.utilisation[] | "\(.total_period) \(.prime_period)"),
        (.summary.session_length[] | .sessions)' "$name")" ] ||
      fail "--by $by: the summary bands differ from the CSV's"
    [ "$(jq '[.rows[].total_minutes] | add' "$name")" = "$(jq .totals.total_minutes "$name")" ] ||
      fail "--by $by: the rows do not add up to the total"
  done
  # Aliases as the report shows them, numbers as numbers, "n/a" as null.
  [ "$(jq -r '.rows[0].alias' PC.JSON)" = "Reception, front" ] || fail "alias of the first row"
  [ "$(jq -r '.rows[1].alias' PC.JSON)" = '"Lab" 2' ] || fail "alias with quotes"
  [ "$(jq -r '.rows[0].total_utilisation | type' PC.JSON)" = number ] || fail "not a number"
  run --start 03/01/96 --working-days 0 --format json A.DAT
  expect_status 0
  [ "$(jq -r '[.rows[].prime_utilisation] | unique | @json' PC.JSON)" = "[null]" ] ||
    fail "no working days: prime utilisation is not null"
  [ "$(jq -r '.averages.non_zero_prime_minutes_per_working_day' PC.JSON)" = null ] ||
    fail "no working days: a prime average"
  end
}

# The figures of the bars (or cells) of one chart of a page's DOM, one a line: the text
# after "TITLE, " up to the end of the title.
drawn() {
  grep -o "<title>$2, [^<]*</title>" "$1" | sed 's/^<title>[^,]*, //; s/<\/title>$//'
}

test_page_shows_the_csv_figures() {
  begin html
  local browser
  browser=$(command -v chromium || command -v chromium-browser)
  if [ -z "$browser" ]; then
    echo "skipped: the web page checks (no chromium; scripts/setup.sh installs it)"
    end
    return
  fi
  "$ORVANE" generate --seed 11 --stations 30 --days 40 --start 02/20/96 -o A.DAT >/dev/null
  local options=(--start 03/01/96 --prime-start 09:00 A.DAT)
  run "${options[@]}" -o R.CSV
  expect_status 0
  run "${options[@]}" --format html -o page.html
  expect_status 0
  "$ORVANE" usage --per day "${options[@]}" -o U.CSV 2>err.txt || fail "usage --per day"
  grep -Eq '(src|href)="?(https?:)?//' page.html && fail "the page refers to the network"
  local profile="$ROOT/profile" flags
  mkdir -p "$profile"
  flags=(--headless --no-sandbox --disable-gpu --disable-quic --no-first-run
    --disable-background-networking --disable-component-update --disable-sync
    --user-data-dir="$profile")
  timeout 120 "$browser" "${flags[@]}" --dump-dom "file://$PWD/page.html" >dom.html 2>/dev/null ||
    fail "chromium could not load the page"
  # The table: every row's key and minutes.
  [ "$(csv_rows R.CSV)" = "$(sed -n 's/.*<td class="key">\([0-9A-F]*\)<\/td><td class="total">\([-0-9]*\)<\/td><td>[^<]*<\/td><td class="prime">\([-0-9]*\)<.*/\1 \2 \3/p' dom.html)" ] ||
    fail "the table's rows differ from the CSV's"
  [ "$(csv_rows R.CSV | wc -l)" -gt 20 ] || fail "too few rows to tell"
  # The bands: drawn as the CSV counts them.
  local bands
  bands=$(paste -d ' ' <(drawn dom.html 'Utilisation of the whole period' | sed 's/.*: //') \
    <(drawn dom.html 'Utilisation of prime time' | sed 's/.*: //'))
  bands+=$'\n'$(drawn dom.html 'Sessions by length' | sed 's/.*: //')
  [ "$(csv_bands R.CSV)" = "$bands" ] || fail "the bands drawn differ from the CSV's:
$(diff <(csv_bands R.CSV) <(echo "$bands") | head -5)"
  # Each day's connected minutes and peak: those of orvane usage.
  [ "$(tr -d '\r' <U.CSV | awk -F, 'NR > 1 { print $1 ": " $3 }')" = \
    "$(drawn dom.html 'Connected minutes per day')" ] || fail "connected minutes per day differ"
  [ "$(tr -d '\r' <U.CSV | awk -F, 'NR > 1 { print $1 ": " $7 }')" = \
    "$(drawn dom.html 'Peak connections per day')" ] || fail "peak connections per day differ"
  [ "$(drawn dom.html 'Connected minutes per day' | wc -l)" -ge 28 ] || fail "too few days"
  [ "$(drawn dom.html 'Connected minutes by hour of the week' | wc -l)" -eq 168 ] ||
    fail "the heat map has not 168 hours"
  [ "$(drawn dom.html 'Connected minutes by hour of the week' | awk -F': ' '{ s += $2 } END {
    print s }')" = "$(csv_rows R.CSV | awk '{ s += $2 } END { print s }')" ] ||
    fail "the hours of the week do not add up to the report's total"
  # Laid out by the browser: no two labels of a chart overlap, and every band is labelled.
  # A copy of the page measures its labels and writes what it found into the document.
  sed 's|</body>|<script>let o=0,b=[];for(const s of document.querySelectorAll("svg")){const r=[...s.querySelectorAll("text.tick")].map(t=>t.getBBox());for(let i=0;i<r.length;i++)for(let j=i+1;j<r.length;j++){const a=r[i],c=r[j];if(a.x<c.x+c.width\&\&c.x<a.x+a.width\&\&a.y<c.y+c.height\&\&c.y<a.y+a.height)o++}b.push(r.length)}document.body.setAttribute("data-labels",o+" "+b.join(" "))</script></body>|' \
    page.html >measured.html
  timeout 120 "$browser" "${flags[@]}" --dump-dom "file://$PWD/measured.html" >measured.dom \
    2>/dev/null || fail "chromium could not load the measuring page"
  # Overlaps, then per chart its labels: two value ticks and 10, 10 and 9 bands; the days; the
  # heat map's 7 weekdays and 8 hours.
  local labels
  labels=$(sed -n 's/.*data-labels="\([0-9 ]*\)".*/\1/p' measured.dom)
  [[ "$labels" =~ ^0\ 12\ 12\ 11\ [0-9]+\ [0-9]+\ 15$ ]] ||
    fail "chart labels overlap or are missing (overlaps, labels per chart: $labels)"
  timeout 120 "$browser" "${flags[@]}" --window-size=1000,2400 --screenshot="$PWD/page.png" \
    "file://$PWD/page.html" >/dev/null 2>&1 || fail "chromium could not take a screenshot"
  [ "$(head -c 8 page.png | od -An -tx1 | tr -d ' ')" = 89504e470d0a1a0a ] ||
    fail "the screenshot is no PNG"
  [ "$(stat -c %s page.png)" -gt 20000 ] || fail "the screenshot is nearly empty"
  end
}

test_json_holds_the_csv_figures
test_page_shows_the_csv_figures

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]

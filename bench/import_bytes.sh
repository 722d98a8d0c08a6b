#!/bin/sh
# Prints the import window's figures in a pseudo-terminal: the time from Enter on the file
# name to the window for a 10,000-row CSV statement and the program's peak memory with it,
# then the bytes the window sends per Down and PgDn beside the least possible bytes the
# measuring tools work out. Arguments: build directory, python with pyte, tools directory.
set -eu
build=$1
py=$2
tools=$3
out="$build/bench/import"
mkdir -p "$out"
# A sheet of 40 categories for this year (an unnamed sheet takes the current year), two
# statements of this year's rows and rules for some of their payees.
$py - "$out" <<'PY'
import datetime, os, random, sys
out = sys.argv[1]
year = datetime.date.today().year
rows = [",Fundlark,Budget Spr,eadsheet v,4.3 02/22/,13 by QXZe,mbla,,,,,,,", "," * 13,
        "mm-dd-yyyy,YTD,January,February,March,April,May,June,July,August,September,October,"
        "November,December", "TOTALS" + ",0.00" * 13]
rows += ["Cat %d" % (i + 1) + "," * 13 for i in range(40)]
open(os.path.join(out, "SprdSH.txt"), "w", newline="").write("\r\n".join(rows) + "\r\n")
payees = ["REWE MARKT", "ALDI SUED", "SHELL STATION", "PIZZERIA NAPOLI", "CITY TRAM", "STADTWERKE",
          "MOBILE TELECOM", "LANDLORD", "PHARMACY GREEN", "CINEMA PALACE", "BOOKSHOP", "PET SUPPLIES"]
rnd = random.Random(1)
def statement(n, name):
    lines = ["Konto;DE12 3456 7890", "Buchungstag;Valuta;Verwendungszweck;Betrag (EUR)"]
    for i in range(n):
        month, day, cents = 1 + i * 12 // n, 1 + rnd.randrange(28), 100 + rnd.randrange(20000)
        lines.append("%02d.%02d.%d;%02d.%02d.%d;\"%s %04d KARTE\";-%d,%02d" % (
            day, month, year, day, month, year, payees[i % 12], rnd.randrange(10000),
            cents // 100, cents % 100))
    open(os.path.join(out, name), "w", newline="").write("\n".join(lines) + "\n")
statement(10000, "big.csv")
statement(300, "small.csv")
open(os.path.join(out, "budget.rules"), "w", newline="").write(
    "".join("%s,Cat %d\r\n" % (p.lower(), i + 1) for i, p in enumerate(payees[:8])))
PY
common="--marker READY --quit /,n,Enter --quiet-ms ${QUIET_MS:-100} --first-wait-ms 300"
# shellcheck disable=SC2086
$py "$tools/ttybench.py" $common --keys 'F3,raw:big.csv,Enter,Esc' --reps "${REPS:-11}" --no-runs \
  --copy "$out/SprdSH.txt" --copy "$out/big.csv" --copy "$out/budget.rules" \
  --json "$out/time.json" -- "$build/fundlark" >"$out/time.txt"
# shellcheck disable=SC2086
$py "$tools/screendiff.py" $common --keys 'F3,raw:small.csv,Enter,Down*10,PgDn*3,Esc' \
  --reps "${LB_REPS:-3}" --copy "$out/SprdSH.txt" --copy "$out/small.csv" \
  --copy "$out/budget.rules" --json "$out/bytes.json" -- "$build/fundlark" >"$out/bytes.txt"
$py - "$out/time.json" "$out/bytes.json" <<'PY' | tee "$out/import.txt"
import json, sys
t = json.load(open(sys.argv[1]))
b = json.load(open(sys.argv[2]))["summary"]["keys"]
def find(d, *names):
  for n in names:
    if isinstance(d, dict) and n in d: d = d[n]
    else: return None
  return d
print("import window, 80x25 xterm-256color (medians):")
enter = find(t, "summary", "keys", "Enter", "last_ms", "median")
rss = find(t, "summary", "VmHWM_kB", "median")
print(f"  Enter on a 10,000-row CSV statement's name to the window drawn: "
      f"{enter if enter is not None else '-'} ms (goal under 100 ms)")
print(f"  peak memory of the program with it (VmHWM): {rss if rss is not None else '-'} kB")
print(f"| {'key':22} | {'bytes':>6} | {'least':>6} | {'ratio':>5} | target")
print(f"|{'-' * 24}|{'-' * 8}|{'-' * 8}|{'-' * 7}|{'-' * 14}")
for key, what in (("Down", "Down: next row"), ("PgDn", "PgDn: next page")):
  sent, least = b[key]["bytes"]["median"], b[key]["lb_bytes"]["median"]
  print(f"| {what:22} | {sent:6.0f} | {least:6.0f} | {sent / least if least else 0:5.2f} | at most 1.25")
PY

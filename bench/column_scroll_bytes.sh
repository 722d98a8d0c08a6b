#!/bin/sh
# Prints the bytes of ten Rights from A5 on the 40-category budget (four of them scroll the
# grid by a column), for fundlark and for sc holding the same figures. Arguments: build
# directory, worksheet file, python, tools directory.
set -eu
build=$1 sheet=$2 py=$3 tools=$4
out="$build/bench" reps=${REPS:-11} quiet=${QUIET_MS:-100}
mkdir -p "$out"
# The budget's labels and figures as an sc sheet: labels in column A, the months from C on.
$py - "$sheet" "$out/budget.sc" <<'PY'
import csv, sys
rows = list(csv.reader(open(sys.argv[1], newline="")))
cols = "ABCDEFGHIJKLMN"
out = []
for r, row in enumerate(rows[2:]):
  for c, text in enumerate(row[:len(cols)]):
    if not text:
      continue
    try:
      out.append("let %s%d = %s" % (cols[c], r, float(text)))
    except ValueError:
      out.append('leftstring %s%d = "%s"' % (cols[c], r, text))
open(sys.argv[2], "w").write("\n".join(out) + "\n")
PY
$py "$tools/ttybench.py" --marker READY --keys 'Right*10' --quit '/,n,Enter' --reps "$reps" \
  --quiet-ms "$quiet" --copy "$sheet" --no-runs --json "$out/columns.json" -- "$build/fundlark" \
  >"$out/columns.txt"
$py "$tools/ttybench.py" --keys 'Right*10' --quit q --fresh-home --reps "$reps" --quiet-ms "$quiet" \
  --copy "$out/budget.sc" --no-runs --json "$out/columns.sc.json" -- sc budget.sc >"$out/columns.sc.txt"
$py - "$out/columns.json" "$out/columns.sc.json" <<'PY' | tee "$out/columns.table.txt"
import json, statistics, sys
def walk(name):
  runs = json.load(open(name))["runs"]
  totals = [sum(k["bytes"] for k in run["keys"]) for run in runs]
  # The seventh Right is the first to take the walk past the screen's last column.
  scrolls = [[k["bytes"] for k in run["keys"]][6] for run in runs]
  return statistics.median(totals), statistics.median(scrolls)
f, s = walk(sys.argv[1]), walk(sys.argv[2])
print("ten Rights from A5 on the 40-category budget, sc holding the same figures (medians):")
print()
print(f"| {'figure':36} | {'fundlark':>8} | {'sc':>8} | {'ratio':>5} | target")
print(f"|{'-' * 38}|{'-' * 10}|{'-' * 10}|{'-' * 7}|{'-' * 18}")
for name, a, b, target in (("bytes for the ten Rights", f[0], s[0], "at most sc's"),
                           ("bytes for the first column scroll", f[1], s[1], "")):
  print(f"| {name:36} | {a:8.0f} | {b:8.0f} | {a / b:5.2f} | {target}")
PY

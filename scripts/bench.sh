#!/bin/sh
# Prints fundlark's figures: the in-process benchmarks, then start-up, bytes per key, idle CPU
# and peak memory measured in a pseudo-terminal beside the spreadsheet calculator sc.
set -eu
build=${1:-build}
top=$(cd "$(dirname "$0")/.." && pwd)
tools="$top/../shared/tools"
out="$build/bench"
mkdir -p "$out"

for b in "$build"/bench/*_bench; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b"
  echo
done

if [ ! -d "$tools" ]; then
  echo "(no measuring tools at $tools: skipping the terminal figures)"
  exit 0
fi
sh "$top/scripts/ensure-deps.sh" sc python3-pyte
# screendiff needs pyte, which Debian installs for the system python.
py=python3
[ -x /usr/bin/python3 ] && py=/usr/bin/python3
# Timings are noisy on shared machines: many runs for the medians, a shorter quiet gap
# (both programs answer a key within a millisecond) to keep them affordable. The least
# possible bytes do not vary from run to run, so screendiff needs fewer.
reps=${REPS:-11}
lb_reps=${LB_REPS:-3}
quiet=${QUIET_MS:-100}
keys='Down*20,Right*10'
fl="$top/$build/fundlark"
# A household budget of 40 categories with figures in the first months, so that every Down
# moves the highlight (a fresh directory's sheet has no row to move to).
# Labels are cut to the ten characters a cell holds: a longer one is refused at start-up.
sheet="$out/SprdSH.txt"
$py - "$sheet" <<'PY'
import sys
lines = [",Fundlark,Budget Spr,eadsheet v,4.3 02/22/,13 by QXZe,mbla,,,,,,,", "," * 13,
         "mm-dd-yyyy,YTD,January,February,March,April,May,June,July,August,September,"
         "October,November,December", "TOTALS" + ",0.00" * 13]
for i in range(40):
    months = ["%d.%02d" % (20 + 7 * i + m, (13 * i + m) % 100) for m in range(3)]
    lines.append(",".join([("Category %d" % (i + 1))[:10], ""] + months + [""] * 9))
open(sys.argv[1], "w", newline="").write("\r\n".join(lines) + "\r\n")
PY
$py "$tools/ttybench.py" --marker READY --keys "$keys" --quit '/,n,Enter' --reps "$reps" \
  --quiet-ms "$quiet" --copy "$sheet" --no-runs --json "$out/fundlark.json" -- "$fl" >"$out/fundlark.txt"
$py "$tools/screendiff.py" --marker READY --keys "$keys" --quit '/,n,Enter' --reps "$lb_reps" \
  --quiet-ms "$quiet" --copy "$sheet" --json "$out/fundlark.lb.json" -- "$fl" >"$out/fundlark.lb.txt"
$py "$tools/ttybench.py" --keys "$keys" --quit q --fresh-home --reps "$reps" --quiet-ms "$quiet" \
  --no-runs --json "$out/sc.json" -- sc >"$out/sc.txt"
$py "$tools/screendiff.py" --keys "$keys" --quit q --fresh-home --reps "$lb_reps" \
  --quiet-ms "$quiet" --json "$out/sc.lb.json" -- sc >"$out/sc.lb.txt"
sh "$top/bench/chart_bytes.sh" "$build" "$sheet" "$py" "$tools"
echo
sh "$top/bench/column_scroll_bytes.sh" "$build" "$sheet" "$py" "$tools"
echo
sh "$top/bench/import_bytes.sh" "$build" "$py" "$tools"
echo
machine="$(uname -srm), $(nproc) CPUs, $(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -1)"
$py - "$out" "$reps" "$lb_reps" "$machine" <<'PY' | tee "$out/table.txt"
import datetime, json, os, sys
d, reps, lb_reps, machine = sys.argv[1:5]
def load(n): return json.load(open(os.path.join(d, n)))["summary"]
f, s = load("fundlark.json"), load("sc.json")
fl, sl = load("fundlark.lb.json"), load("sc.lb.json")
def med(x): return x["median"] if x else float("nan")
rows = [
  # The first complete screen: the last byte of the start-up output (for fundlark, after
  # its READY marker was seen).
  ("start-up to first complete screen, ms", med(f["startup_ms"]), med(s["startup_ms"]),
   "no slower than sc"),
  ("peak memory (VmHWM), kB", med(f["VmHWM_kB"]), med(s["VmHWM_kB"]), "below sc"),
  ("CPU while idle for 3 s, %", med(f["idle_cpu_pct"]), med(s["idle_cpu_pct"]), "zero"),
]
for key in ("Down", "Right"):
  rows.append((f"bytes per {key}", med(f["keys"][key]["bytes"]), med(s["keys"][key]["bytes"]), ""))
  rows.append((f"{key}: bytes / least possible", med(fl["keys"][key]["bytes_over_lb"]),
               med(sl["keys"][key]["bytes_over_lb"]), "at most 1.25"))
print(f"fundlark beside sc, {datetime.date.today().isoformat()}: medians of {reps} runs each "
      f"({lb_reps} for the least possible bytes),")
print(f"keys Down*20 then Right*10, 80x25 xterm-256color; {machine}")
print()
print(f"| {'figure':40} | {'fundlark':>9} | {'sc':>9} | {'ratio':>6} | target")
print(f"|{'-' * 42}|{'-' * 11}|{'-' * 11}|{'-' * 8}|{'-' * 19}")
for name, a, b, target in rows:
  ratio = f"{a / b:6.2f}" if b else "     -"
  print(f"| {name:40} | {a:9.2f} | {b:9.2f} | {ratio} | {target}")
PY

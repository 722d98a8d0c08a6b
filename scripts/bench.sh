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
if ! command -v sc >/dev/null 2>&1; then
  if [ "$(id -u)" = 0 ]; then apt-get install -y -qq sc python3-pyte </dev/null >/dev/null; else
    echo "sc is missing: sudo apt-get install -y sc python3-pyte"; exit 1; fi
fi
# screendiff needs pyte, which Debian installs for the system python.
py=python3
[ -x /usr/bin/python3 ] && py=/usr/bin/python3
reps=${REPS:-5}
keys='Down*20,Right*10'
fl="$top/$build/fundlark"
$py "$tools/ttybench.py" --marker READY --keys "$keys" --quit '/,n,Enter' --reps "$reps" \
  --no-runs --json "$out/fundlark.json" -- "$fl" >"$out/fundlark.txt"
$py "$tools/screendiff.py" --marker READY --keys "$keys" --quit '/,n,Enter' --reps "$reps" \
  --json "$out/fundlark.lb.json" -- "$fl" >"$out/fundlark.lb.txt"
$py "$tools/ttybench.py" --keys "$keys" --quit q --fresh-home --reps "$reps" \
  --no-runs --json "$out/sc.json" -- sc >"$out/sc.txt"
$py "$tools/screendiff.py" --keys "$keys" --quit q --fresh-home --reps "$reps" \
  --json "$out/sc.lb.json" -- sc >"$out/sc.lb.txt"
$py - "$out" <<'PY'
import json, sys, os
d = sys.argv[1]
def load(n): return json.load(open(os.path.join(d, n)))
f, s = load("fundlark.json")["summary"], load("sc.json")["summary"]
fl, sl = load("fundlark.lb.json")["summary"], load("sc.lb.json")["summary"]
def med(x): return x["median"] if x else float("nan")
def start(x): return med(x.get("startup_marker_ms") or x["startup_ms"])
rows = [
  ("start-up to first complete screen, ms", start(f), start(s), "lower"),
  ("peak memory (VmHWM), kB", med(f["VmHWM_kB"]), med(s["VmHWM_kB"]), "lower"),
  ("idle CPU over 3 s, %", med(f["idle_cpu_pct"]), med(s["idle_cpu_pct"]), "zero"),
]
for key in ("Down", "Right"):
  rows.append((f"bytes per {key}", med(f["keys"][key]["bytes"]), med(s["keys"][key]["bytes"]), "lower"))
  rows.append((f"{key}: bytes / least possible", med(fl["keys"][key]["bytes_over_lb"]),
               med(sl["keys"][key]["bytes_over_lb"]), "<= 1.25"))
print(f"{'figure (median of runs)':42} {'fundlark':>10} {'sc':>10} {'fundlark/sc':>12}")
for name, a, b, _ in rows:
  ratio = (a / b) if b else float("nan")
  print(f"{name:42} {a:10.2f} {b:10.2f} {ratio:12.2f}")
PY

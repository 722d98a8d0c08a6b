#!/bin/sh
# Prints the bytes fundlark sends to draw the chart window (F4), to page and switch its
# views (PgDn, Tab) and to close it (Esc), beside the least possible bytes the measuring
# tools work out for the same screen changes. Arguments: build directory, worksheet file,
# python with pyte, tools directory.
set -eu
build=$1
sheet=$2
py=$3
tools=$4
out="$build/bench"
mkdir -p "$out"
# A lone Esc is answered after the key decoder's escape delay, hence the longer first wait.
$py "$tools/screendiff.py" --marker READY --keys 'F4,PgDn,Tab,Esc' --quit '/,n,Enter' \
  --reps "${LB_REPS:-3}" --quiet-ms "${QUIET_MS:-100}" --first-wait-ms 200 --copy "$sheet" \
  --json "$out/chart.lb.json" -- "$build/fundlark" >"$out/chart.lb.txt"
$py - "$out/chart.lb.json" <<'PY' | tee "$out/chart.txt"
import json, sys
keys = json.load(open(sys.argv[1]))["summary"]["keys"]
def med(key, name): return keys[key][name]["median"]
print("chart window on the 40-category budget, 80x25 xterm-256color (medians):")
print("least = the tools' least possible bytes; simple = the same without erase and repeat")
print()
print(f"| {'key':26} | {'bytes':>6} | {'least':>6} | {'ratio':>5} | {'simple':>6} | {'ratio':>5} | target")
print(f"|{'-' * 28}|{'-' * 8}|{'-' * 8}|{'-' * 7}|{'-' * 8}|{'-' * 7}|{'-' * 14}")
for key, what in (("F4", "F4: draw the window"), ("PgDn", "PgDn: next page"),
                  ("Tab", "Tab: the month view"), ("Esc", "Esc: close")):
  sent, least, simple = med(key, "bytes"), med(key, "lb_bytes"), med(key, "lb_simple")
  def ratio(a, b): return f"{a / b:5.2f}" if b else "    -"
  print(f"| {what:26} | {sent:6.0f} | {least:6.0f} | {ratio(sent, least)} | {simple:6.0f} | "
        f"{ratio(sent, simple)} | at most 1.25")
PY

#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time, all at once,
# after replaying the saved inputs of past findings. Fails on any finding: a crash, a leak,
# a sanitizer report, a failed check or an input that takes too long.
#
#   scripts/fuzz.sh [seconds per target, default 60]
#   FUZZ_BUILD=dir     build directory (default build-fuzz)
#   FUZZ_WORKERS=n     fuzzing processes per target (default 1), for long runs
#   FUZZ_TARGETS="a b" only these targets (default every fuzz/*_fuzz.cpp)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
seconds=${1:-60}
build=${FUZZ_BUILD:-build-fuzz}
workers=${FUZZ_WORKERS:-1}

# clang, then the sanitizer and libFuzzer runtimes of the clang installed: its own version's
# package, when clang does not find its fuzzer library already.
sh scripts/ensure-deps.sh clang
if [ ! -f "$(clang -print-file-name="libclang_rt.fuzzer-$(uname -m).a")" ]; then
  sh scripts/ensure-deps.sh "libclang-rt-$(clang -dumpversion | cut -d. -f1)-dev"
fi

echo "Building the fuzz targets in $build"
CC=clang CXX=clang++ cmake -S . -B "$build" -DFUNDLARK_FUZZ=ON -DFUNDLARK_SANITIZE=ON \
  -DFUNDLARK_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" >/dev/null

if [ -n "${FUZZ_TARGETS:-}" ]; then
  targets=$FUZZ_TARGETS
else
  targets=$(for f in fuzz/*_fuzz.cpp; do basename "$f" .cpp; done)
fi

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$top/tests/lsan.supp}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# Each input must run well within this; a slower one is a finding.
limits=(-timeout=10 -rss_limit_mb=2048)

failed=0
# The inputs of past findings, each run once.
for t in $targets; do
  dir=fuzz/regressions/$t
  [ -d "$dir" ] || continue
  files=("$dir"/*)
  [ -e "${files[0]}" ] || continue
  if "$build/fuzz/$t" "${limits[@]}" "${files[@]}" >"$build/$t.regressions.log" 2>&1; then
    echo "$t: ${#files[@]} saved inputs pass"
  else
    echo "$t: a saved input fails (log: $build/$t.regressions.log):"
    grep -E 'Running:|check failed|ERROR|runtime error|SUMMARY' "$build/$t.regressions.log" || true
    failed=1
  fi
done

# The fuzzing runs, in parallel: each grows its own corpus in the build directory, starting
# from the seeds kept in the repository (and the target's dictionary, fuzz/<target>.dict,
# when it has one); what it finds goes to $build/findings/<target>/.
declare -A pids
for t in $targets; do
  corpus=$build/corpus/$t
  findings=$build/findings/$t
  mkdir -p "$corpus" "$findings"
  rm -f "$build/$t".*.fuzz.log
  dict=()
  [ -f "fuzz/$t.dict" ] && dict=(-dict="fuzz/$t.dict")
  echo "$t: fuzzing for $seconds s ($workers process(es), log $build/$t.*.fuzz.log)"
  for ((w = 0; w < workers; ++w)); do
    log=$build/$t.$w.fuzz.log
    "$build/fuzz/$t" "${limits[@]}" "${dict[@]}" -max_total_time="$seconds" -print_final_stats=1 \
      -artifact_prefix="$findings/" "$corpus" "fuzz/corpus/$t" >"$log" 2>&1 &
    pids[$t.$w]=$!
  done
done

total=0
for t in $targets; do
  runs=0
  ok=1
  for ((w = 0; w < workers; ++w)); do
    log=$build/$t.$w.fuzz.log
    if ! wait "${pids[$t.$w]}"; then ok=0; fi
    n=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    runs=$((runs + ${n:-0}))
  done
  total=$((total + runs))
  if [ "$ok" = 1 ]; then
    printf '%-28s %12d executions, no findings\n' "$t" "$runs"
  else
    printf '%-28s %12d executions, FINDING:\n' "$t" "$runs"
    for ((w = 0; w < workers; ++w)); do
      grep -E -m 5 'ERROR|runtime error|check failed|Test unit written' "$build/$t.$w.fuzz.log" || true
    done
    failed=1
  fi
done
printf '%-28s %12d executions\n' "total" "$total"
exit "$failed"

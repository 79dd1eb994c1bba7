#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz/*_fuzz.cpp) with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs each from its seed corpus fuzz/corpus/NAME/ (only read).
#
#   bash scripts/fuzz.sh [--time SECONDS | --runs N] [--jobs N] [NAME...]
#
# Every target runs for SECONDS (default 60) or N executions; NAME picks targets (default: all).
# --jobs runs that many targets side by side. New inputs and any crash land in
# <build>/fuzz-out/NAME/; the script ends non-zero when a target finds a crash, a leak or a timeout.
# The build folder is RAILSITE_SANITIZE_BUILD_DIR (default build-sanitize, shared with sanitize.sh).
set -euo pipefail
cd "$(dirname "$0")/.."

limit=(-max_total_time=60)
jobs=1
names=()
while [ $# -gt 0 ]; do
  case "$1" in
    --time) limit=(-max_total_time="$2"); shift 2 ;;
    --runs) limit=(-runs="$2"); shift 2 ;;
    --jobs) jobs="$2"; shift 2 ;;
    -h|--help) sed -n '2,10p' "$0"; exit 0 ;;
    -*) echo "fuzz.sh: unknown option $1" >&2; exit 2 ;;
    *) names+=("$1"); shift ;;
  esac
done
if [ ${#names[@]} -eq 0 ]; then
  for src in fuzz/*_fuzz.cpp; do names+=("$(basename "$src" _fuzz.cpp)"); done
fi

build=${RAILSITE_SANITIZE_BUILD_DIR:-build-sanitize}
CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRAILSITE_WERROR=ON \
  -DRAILSITE_FUZZ=ON -DRAILSITE_BENCH=OFF >/dev/null
targets=()
for n in "${names[@]}"; do targets+=("${n}_fuzz"); done
cmake --build "$build" -j"$(nproc 2>/dev/null || echo 2)" --target "${targets[@]}"

export SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=${ASAN_OPTIONS:-halt_on_error=1:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}

run_one() {
  local name=$1 out="$build/fuzz-out/$1"
  mkdir -p "$out/corpus"
  # New inputs go to the first folder; the committed seeds are only read.
  local rc=0
  "$build/fuzz/${name}_fuzz" "${limit[@]}" -timeout=20 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$out/" "$out/corpus" "fuzz/corpus/$name" >"$out/log" 2>&1 || rc=$?
  local runs
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$out/log" | tail -1)
  local crashes
  crashes=$(find "$out" -maxdepth 1 -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) | wc -l)
  echo "fuzz: $name: ${runs:-?} executions, $crashes crashes (log: $out/log)"
  return $rc
}

failed=0
pids=()
for n in "${names[@]}"; do
  run_one "$n" &
  pids+=($!)
  if [ ${#pids[@]} -ge "$jobs" ]; then
    wait "${pids[0]}" || failed=1
    pids=("${pids[@]:1}")
  fi
done
for p in "${pids[@]}"; do wait "$p" || failed=1; done
exit $failed

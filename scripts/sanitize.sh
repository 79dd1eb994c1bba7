#!/usr/bin/env bash
# The sanitizer build: everything built with clang, AddressSanitizer and UndefinedBehaviorSanitizer
# (a finding stops the program and fails the run), then the whole test suite, then each fuzz
# target for a short fixed time on its seed corpus. CI runs it after scripts/test.sh.
#
#   bash scripts/sanitize.sh            # RAILSITE_FUZZ_SECONDS per target, default 20
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=$(nproc 2>/dev/null || echo 2)
build=${RAILSITE_SANITIZE_BUILD_DIR:-build-sanitize}
CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRAILSITE_WERROR=ON \
  -DRAILSITE_FUZZ=ON -DRAILSITE_BENCH=OFF >/dev/null
cmake --build "$build" -j"$jobs"

export SDL_AUDIODRIVER=dummy
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
# No leak check here: SDL and the OpenGL drivers keep memory to the end of the process, in
# libraries whose stacks cannot be told from ours. The fuzz targets, which use neither, check leaks.
ASAN_OPTIONS=${ASAN_OPTIONS:-halt_on_error=1:detect_leaks=0} \
  ctest --test-dir "$build" -j"$jobs" --output-on-failure --timeout 1200

RAILSITE_SANITIZE_BUILD_DIR="$build" bash scripts/fuzz.sh --time "${RAILSITE_FUZZ_SECONDS:-20}" --jobs "$jobs"

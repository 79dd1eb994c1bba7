#!/usr/bin/env bash
# Installs what is missing, builds everything (warnings are errors) and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=$(nproc 2>/dev/null || echo 2)
build=${RAILSITE_BUILD_DIR:-build-test}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DRAILSITE_WERROR=ON -DRAILSITE_BENCH=ON >/dev/null
cmake --build "$build" -j"$jobs"
# Headless tests: no window system, no sound card needed.
export SDL_AUDIODRIVER=dummy
ctest --test-dir "$build" -j"$jobs" --output-on-failure --timeout 600 "$@"

#!/usr/bin/env bash
# Installs what is missing, builds the game and runs it. Extra arguments go to the game
# (for example --headless --frames 600, or --autoplay).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=$(nproc 2>/dev/null || echo 2)
build=${RAILSITE_BUILD_DIR:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DRAILSITE_TESTS=OFF -DRAILSITE_BENCH=OFF >/dev/null
cmake --build "$build" -j"$jobs" --target railsite
exec "$build/railsite" --assets assets "$@"

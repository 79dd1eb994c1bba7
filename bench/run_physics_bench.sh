#!/usr/bin/env bash
# Engine physics benchmark: the peer scene (500 boxes, 20 trigger volumes, 200 per-frame spinners;
# 1000 frames at 60 fps, physics at 50 Hz, gravity 9.8) as bench/scenes/physics_bench.json, run
# headless by scene_runner (the game's program with the benchmark's components), beside the same
# scene written directly against Bullet (exact triggers: a body is inside when it reaches in, as
# the game's triggers count) and the peer engine.
#
#   bench/run_physics_bench.sh            RUNS=5 by default; CALLGRIND=0 skips the count
#
# Needs: the project's build dependencies, valgrind, and for the peer engine's column
# godot3-server (apt-get install -y godot3-server valgrind); without it that column is left out.
# The peer kit is ../shared/peer-bench beside the project (PEER=DIR overrides).
#
# Every round runs the three programs one after the other (railsite, raw Bullet, peer engine), so
# machine noise hits them alike; medians of the rounds and their ratios come from this one
# session. The processor time of each process (user + system) is printed too. Wall clocks on a
# shared machine wander; instruction counts do not: callgrind counts both programs' instructions
# for 1000 frames and for 2, and the difference is what the frames cost; the part inside Bullet's
# step shows whether both ran the same simulation.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
PEER=${PEER:-$ROOT/../shared/peer-bench}
[ -f "$PEER/cpp/bullet_peer.cpp" ] || { echo "no peer kit at $PEER (PEER=DIR points at one)" >&2; exit 1; }
PEER=$(cd "$PEER" && pwd)
BUILD=${BUILD:-$ROOT/build-physics-release}
RUNS=${RUNS:-5}
FRAMES=${BENCH_FRAMES:-1000}
CALLGRIND=${CALLGRIND:-1}
GODOT=${GODOT:-godot3-server}
OUT=${OUT:-${TMPDIR:-/tmp}/physics-bench}
SCRATCH=$(mktemp -d)
trap 'rm -rf "$SCRATCH"' EXIT
for v in BENCH_BODIES BENCH_AREAS BENCH_SPINNERS BENCH_SLEEP BENCH_EXACT; do
  [ -z "${!v:-}" ] || { echo "$v would change only the other programs' scene (the railsite one is a file); unset it" >&2; exit 1; }
done
mkdir -p "$OUT"

echo "building railsite (Release) in $BUILD ..." >&2
# A build folder given by BUILD keeps its own settings; a new one gets only what this needs.
[ -f "$BUILD/CMakeCache.txt" ] ||
  cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DRAILSITE_BENCH=ON -DRAILSITE_TESTS=OFF >"$OUT/cmake.log"
cmake --build "$BUILD" --target scene_runner -j4 >"$OUT/build.log"
CPP_BIN="$OUT/bullet_peer"
g++ -O2 -std=c++17 -Wall -o "$CPP_BIN" "$PEER/cpp/bullet_peer.cpp" $(pkg-config --cflags --libs bullet)

# The peer engine writes into its project folder and user folders: a copy, a home of its own.
HAVE_GODOT=0
GODOT_RUN="$SCRATCH/peer-engine.sh"
if command -v "$GODOT" >/dev/null; then
  HAVE_GODOT=1
  cp -r "$PEER/godot" "$SCRATCH/godot"
  mkdir -p "$SCRATCH/home/.local/share" "$SCRATCH/home/.config" "$SCRATCH/home/.cache"
  cat >"$GODOT_RUN" <<EOS
#!/bin/sh
exec env -u DISPLAY -u WAYLAND_DISPLAY HOME="$SCRATCH/home" XDG_DATA_HOME="$SCRATCH/home/.local/share" \\
  XDG_CONFIG_HOME="$SCRATCH/home/.config" XDG_CACHE_HOME="$SCRATCH/home/.cache" LANG=en_US.UTF-8 \\
  "$GODOT" --path "$SCRATCH/godot" --fixed-fps 60
EOS
  chmod +x "$GODOT_RUN"
fi

: >"$OUT/raw.txt"
: >"$OUT/stderr.log"
run_one() {  # label cmd... -> "label wall_usec=... cpu_usec=... <the program's BENCH line>"
  local label=$1; shift
  local t0 t1 line cpu
  t0=$(date +%s%N)
  line=$(BENCH_FRAMES=$FRAMES /usr/bin/time -f '%U %S' -o "$SCRATCH/cpu" "$@" 2>>"$OUT/stderr.log" | grep '^BENCH' || true)
  t1=$(date +%s%N)
  [ -n "$line" ] || { echo "no BENCH line from: $*" >&2; exit 1; }
  cpu=$(awk '{ printf "%d", ($1 + $2) * 1000000 }' "$SCRATCH/cpu")
  echo "$label wall_usec=$(( (t1 - t0) / 1000 )) cpu_usec=$cpu $line" >>"$OUT/raw.txt"
}
RAILSITE=("$BUILD/scene_runner" --headless --scene "$ROOT/bench/scenes/physics_bench.json"
          --frames $((FRAMES + 10)) --fixed-dt 0.016666666666666666 --data-dir "$SCRATCH/data")
CPP=("$CPP_BIN" --exact-triggers)

echo "railsite, raw Bullet$([ "$HAVE_GODOT" = 1 ] && echo ", peer engine"): $RUNS interleaved rounds ..." >&2
run_one warmup "${RAILSITE[@]}"
run_one warmup "${CPP[@]}"
[ "$HAVE_GODOT" = 0 ] || run_one warmup "$GODOT_RUN"
for i in $(seq "$RUNS"); do
  run_one railsite "${RAILSITE[@]}"
  run_one cpp "${CPP[@]}"
  [ "$HAVE_GODOT" = 0 ] || run_one godot "$GODOT_RUN"
done

# Instructions: N frames minus 2 frames is what the frames cost (start-up and loading cancel out).
instructions() {  # label frames cmd... -> "total bullet_step" instruction counts
  local label=$1 frames=$2; shift 2
  local file="$OUT/callgrind.$label.$frames"
  BENCH_FRAMES=$frames valgrind --tool=callgrind --callgrind-out-file="$file" "$@" >/dev/null 2>>"$OUT/stderr.log"
  local total step
  total=$(sed -n 's/^summary: *\([0-9]*\).*/\1/p' "$file")
  step=$(callgrind_annotate --inclusive=yes --threshold=100 "$file" 2>/dev/null |
         awk '/btDiscreteDynamicsWorld::stepSimulation\(/ && !n++ { gsub(",", "", $1); print $1 }')
  echo "${total:-0} ${step:-0}"
}
if [ "$CALLGRIND" = 1 ]; then
  command -v valgrind >/dev/null || { echo "valgrind is missing (apt-get install -y valgrind; CALLGRIND=0 skips)" >&2; exit 1; }
  echo "instruction counts under callgrind (a few minutes) ..." >&2
  # Counts do not depend on load, so the four runs go side by side.
  instructions railsite "$FRAMES" "${RAILSITE[@]}" >"$SCRATCH/ir.r.n" &
  instructions railsite 2 "${RAILSITE[@]}" >"$SCRATCH/ir.r.2" &
  instructions cpp "$FRAMES" "${CPP[@]}" >"$SCRATCH/ir.c.n" &
  instructions cpp 2 "${CPP[@]}" >"$SCRATCH/ir.c.2" &
  wait
fi

median() {  # label field [scale] -> median of field over the rounds
  awk -v L="$1" -v F="$2" -v S="${3:-1}" '
    $1 == L { for (i = 2; i <= NF; i++) { split($i, kv, "="); if (kv[1] == F) a[n++] = kv[2] / S } }
    END { if (!n) { print "nan"; exit }
          for (i = 1; i < n; i++) { x = a[i]; for (j = i - 1; j >= 0 && a[j] > x; j--) a[j + 1] = a[j]; a[j + 1] = x }
          printf "%.1f", a[int((n - 1) / 2)] }' "$OUT/raw.txt"
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a + 0 > 0 && b + 0 > 0) printf "%.3f", a / b; else printf "n/a" }'; }
sanity() { grep "^$1 " "$OUT/raw.txt" | tail -1 | grep -oE '(phys_steps|entered|exited|mean_y|awake)=[^ ]+' | paste -sd' '; }
r_frames=$(median railsite frames_ms); c_frames=$(median cpp frames_usec 1000); g_frames=$(median godot frames_usec 1000)
r_wall=$(median railsite wall_usec 1000); c_wall=$(median cpp wall_usec 1000); g_wall=$(median godot wall_usec 1000)
r_cpu=$(median railsite cpu_usec 1000); c_cpu=$(median cpp cpu_usec 1000); g_cpu=$(median godot cpu_usec 1000)
{
  echo "== $(date -u +%FT%TZ) physics bench, RUNS=$RUNS FRAMES=$FRAMES, interleaved rounds (medians, ms)"
  printf "%-34s frames %8s   whole process %8s   cpu %8s\n" "railsite (scene file, headless)" "$r_frames" "$r_wall" "$r_cpu"
  printf "%-34s frames %8s   whole process %8s   cpu %8s\n" "raw Bullet, exact triggers" "$c_frames" "$c_wall" "$c_cpu"
  if [ "$HAVE_GODOT" = 1 ]; then
    printf "%-34s frames %8s   whole process %8s   cpu %8s\n" "peer engine ($("$GODOT" --version 2>/dev/null | head -1))" "$g_frames" "$g_wall" "$g_cpu"
  else
    echo "peer engine: not run ($GODOT is not installed: apt-get install -y godot3-server)"
  fi
  echo "ratio railsite/raw-Bullet: frames $(ratio "$r_frames" "$c_frames")  whole process $(ratio "$r_wall" "$c_wall")  cpu $(ratio "$r_cpu" "$c_cpu")"
  [ "$HAVE_GODOT" = 0 ] || echo "ratio railsite/peer engine: frames $(ratio "$r_frames" "$g_frames")  whole process $(ratio "$r_wall" "$g_wall")  cpu $(ratio "$r_cpu" "$g_cpu")"
  if [ "$CALLGRIND" = 1 ]; then
    read -r rn rs <"$SCRATCH/ir.r.n"; read -r r2 r2s <"$SCRATCH/ir.r.2"
    read -r cn cs <"$SCRATCH/ir.c.n"; read -r c2 c2s <"$SCRATCH/ir.c.2"
    r_ir=$((rn - r2)); c_ir=$((cn - c2)); r_step=$((rs - r2s)); c_step=$((cs - c2s))
    echo "instructions, $FRAMES frames minus 2 (callgrind): railsite $r_ir  raw Bullet $c_ir  ratio $(ratio "$r_ir" "$c_ir")"
    echo "  of which inside Bullet's step: railsite $r_step  raw Bullet $c_step  ratio $(ratio "$r_step" "$c_step")"
  fi
  echo "sanity railsite:   $(sanity railsite)"
  echo "sanity raw Bullet: $(sanity cpp)"
  [ "$HAVE_GODOT" = 0 ] || echo "sanity peer:       $(sanity godot)"
  echo "raw rounds: $OUT/raw.txt"
} | tee "$OUT/summary.txt"

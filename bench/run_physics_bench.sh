#!/usr/bin/env bash
# Engine physics benchmark: the peer scene (500 boxes, 20 trigger volumes, 200 per-frame spinners;
# 1000 frames at 60 fps, physics at 50 Hz) as bench/scenes/physics_bench.json, run headless by
# scene_runner (the game's program with the benchmark's components), beside the peer benchmark
# (raw Bullet and the peer engine).
#
#   bench/run_physics_bench.sh            RUNS=5 by default
#
# Needs: apt-get install -y godot3-server (and the project's build dependencies).
# Prints the medians of one session and the ratios railsite/raw-Bullet and railsite/peer, for the
# frames alone (each program's own timer) and for the whole process (wall clock around it).
# Runs are interleaved (railsite, raw Bullet, railsite, ...) so that machine noise hits both alike;
# the processor time of each process (user + system) is printed too, as it suffers less from a
# busy machine than the clock does.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
PEER=${PEER:-/work/shared/peer-bench}
BUILD=${BUILD:-$ROOT/build-physics-release}
RUNS=${RUNS:-5}
FRAMES=${BENCH_FRAMES:-1000}
OUT=${OUT:-${TMPDIR:-/tmp}/physics-bench}
SCRATCH=$(mktemp -d)
trap 'rm -rf "$SCRATCH"' EXIT
for v in BENCH_BODIES BENCH_AREAS BENCH_SPINNERS BENCH_SLEEP BENCH_EXACT; do
  [ -z "${!v:-}" ] || echo "note: $v is not used by the railsite scene (it is fixed in the scene file)" >&2
done
mkdir -p "$OUT"

echo "building railsite (Release) in $BUILD ..." >&2
cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DRAILSITE_TESTS=OFF >"$OUT/cmake.log"
cmake --build "$BUILD" --target scene_runner -j"$(nproc)" >>"$OUT/cmake.log"

echo "peer benchmark ($PEER/run_bench.sh, RUNS=$RUNS) ..." >&2
RUNS=$RUNS BENCH_FRAMES=$FRAMES OUT="$OUT/peer" "$PEER/run_bench.sh" >"$OUT/peer-summary.txt"
CPP="$OUT/peer/bullet_peer"

: >"$OUT/raw.txt"
run_one() {  # label cmd... -> "label wall_usec=... cpu_usec=... <the program's BENCH line>"
  local label=$1; shift
  local t0 t1 line cpu
  t0=$(date +%s%N)
  line=$(/usr/bin/time -f '%U %S' -o "$SCRATCH/cpu" "$@" 2>>"$OUT/stderr.log" | grep '^BENCH' || true)
  t1=$(date +%s%N)
  [ -n "$line" ] || { echo "no BENCH line from: $*" >&2; exit 1; }
  cpu=$(awk '{ printf "%d", ($1 + $2) * 1000000 }' "$SCRATCH/cpu")
  echo "$label wall_usec=$(( (t1 - t0) / 1000 )) cpu_usec=$cpu $line" >>"$OUT/raw.txt"
}
RAILSITE=("$BUILD/scene_runner" --headless --scene "$ROOT/bench/scenes/physics_bench.json"
          --frames $((FRAMES + 10)) --fixed-dt 0.016666666666666666 --data-dir "$SCRATCH/data")
echo "railsite and raw Bullet, $RUNS interleaved rounds ..." >&2
BENCH_FRAMES=$FRAMES run_one warmup "${RAILSITE[@]}"
for i in $(seq "$RUNS"); do
  BENCH_FRAMES=$FRAMES run_one railsite "${RAILSITE[@]}"
  BENCH_FRAMES=$FRAMES run_one cpp "$CPP" --exact-triggers
  BENCH_FRAMES=$FRAMES run_one cpp_aabb "$CPP"
done

median() {  # file label field [scale] -> median of field (ms)
  awk -v L="$2" -v F="$3" -v S="${4:-1}" '
    $1 == L { for (i = 2; i <= NF; i++) { split($i, kv, "="); if (kv[1] == F) a[n++] = kv[2] / S } }
    END { if (!n) { print "nan"; exit }
          for (i = 1; i < n; i++) { x = a[i]; for (j = i - 1; j >= 0 && a[j] > x; j--) a[j + 1] = a[j]; a[j + 1] = x }
          printf "%.1f", a[int((n - 1) / 2)] }' "$1"
}
r_frames=$(median "$OUT/raw.txt" railsite frames_ms)
r_cpu=$(median "$OUT/raw.txt" railsite cpu_usec 1000)
c_cpu=$(median "$OUT/raw.txt" cpp cpu_usec 1000)
a_cpu=$(median "$OUT/raw.txt" cpp_aabb cpu_usec 1000)
r_wall=$(median "$OUT/raw.txt" railsite wall_usec 1000)
c_frames=$(median "$OUT/raw.txt" cpp frames_usec 1000)
c_wall=$(median "$OUT/raw.txt" cpp wall_usec 1000)
a_frames=$(median "$OUT/raw.txt" cpp_aabb frames_usec 1000)
a_wall=$(median "$OUT/raw.txt" cpp_aabb wall_usec 1000)
g_frames=$(median "$OUT/peer/raw.txt" godot frames_usec 1000)
g_wall=$(median "$OUT/peer/raw.txt" godot wall_usec 1000)
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a / b }'; }
{
  echo "== $(date -u +%FT%TZ) physics bench, RUNS=$RUNS FRAMES=$FRAMES (medians, ms)"
  printf "%-44s frames %8s   whole process %8s   cpu %8s\n" "railsite (scene file, headless)" "$r_frames" "$r_wall" "$r_cpu"
  printf "%-44s frames %8s   whole process %8s   cpu %8s\n" "raw Bullet, exact triggers (interleaved)" "$c_frames" "$c_wall" "$c_cpu"
  printf "%-44s frames %8s   whole process %8s   cpu %8s\n" "raw Bullet, AABB triggers (interleaved)" "$a_frames" "$a_wall" "$a_cpu"
  printf "%-44s frames %8s   whole process %8s\n" "peer engine (run_bench.sh)" "$g_frames" "$g_wall"
  echo "ratio railsite/raw-Bullet (exact triggers): frames $(ratio "$r_frames" "$c_frames")  whole process $(ratio "$r_wall" "$c_wall")  cpu $(ratio "$r_cpu" "$c_cpu")"
  echo "ratio railsite/raw-Bullet (AABB triggers):  frames $(ratio "$r_frames" "$a_frames")  whole process $(ratio "$r_wall" "$a_wall")  cpu $(ratio "$r_cpu" "$a_cpu")"
  echo "ratio railsite/peer:                        frames $(ratio "$r_frames" "$g_frames")  whole process $(ratio "$r_wall" "$g_wall")"
  echo "sanity (last railsite run): $(grep '^railsite ' "$OUT/raw.txt" | tail -1 | grep -oE '(phys_steps|entered|exited|mean_y|awake)=[^ ]+' | paste -sd' ')"
  echo "peer summary: $OUT/peer-summary.txt"
} | tee "$OUT/summary.txt"

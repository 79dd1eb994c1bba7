// The game's own program with the benchmark components added, for whole-process benchmark runs of
// the scenes in bench/scenes (bench/run_physics_bench.sh). Same command line as `railsite`.
#include "app/GameApp.h"
#include "components/BenchComponents.h"

int main(int argc, char** argv) {
    bench::RegisterBenchComponents();
    return railsite::RunMain(argc, argv);
}

// Physics layer costs in process: one fixed step of the peer scene (bench/scenes/physics_bench.json),
// a yard of sleeping bodies (what the layer adds on top of Bullet's own step), and ray casts.
// The whole-program comparison with raw Bullet and the peer engine is bench/run_physics_bench.sh.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <string>

#include "app/AppRuntime.h"
#include "components/BenchComponents.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

using namespace platform;

namespace {

std::unique_ptr<railsite::AppRuntime> MakeRun() {
    Debug::SetConsole(false);
    bench::RegisterBenchComponents();
    railsite::AppRuntime::Settings s;
    return std::make_unique<railsite::AppRuntime>(s);
}

void BM_PeerSceneFixedStep(benchmark::State& state) {
    auto run = MakeRun();
    std::string err;
    if (!run->engine().LoadSceneNow(
            std::string(RAILSITE_SOURCE_ASSETS) + "/../bench/scenes/physics_bench.json", &err)) {
        state.SkipWithError(err.c_str());
        return;
    }
    // Let the pile form first: the interesting cost is a busy heap of boxes.
    run->StepFrames(300, 0.02f);
    for (auto _ : state) run->StepFrames(1, 0.02f);
}
BENCHMARK(BM_PeerSceneFixedStep)->Unit(benchmark::kMicrosecond);

// A resting yard of bodies, all asleep: the step as the engine runs it, the layer's sync alone,
// and Bullet's step alone; the difference is what the layer adds.
enum class Part { WholeStep, SyncOnly, BulletOnly };

void SleepingBodies(benchmark::State& state, Part part) {
    auto run = MakeRun();
    for (int i = 0; i < state.range(0); ++i) {
        GameObject* go = GameObject::Create("Box");
        go->transform()->SetPosition(
            {static_cast<float>(i % 100) * 2.0f, 0.5f, static_cast<float>(i / 100) * 2.0f});
        go->AddComponent<BoxCollider>();
        go->AddComponent<Rigidbody>();
    }
    GameObject::Create("Ground")->AddComponent<GroundCollider>();
    run->StepFrames(400, 0.02f);  // long enough for all of them to fall asleep
    PhysicsWorld& world = *PhysicsWorld::Current();
    for (auto _ : state) {
        switch (part) {
            case Part::WholeStep:
                world.FixedStep(0.02f);
                break;
            case Part::SyncOnly:
                world.SyncTransforms();
                break;
            case Part::BulletOnly:
                world.BulletWorld().stepSimulation(0.02f, 0, 0.02f);
                break;
        }
    }
    int awake = 0;
    for (Rigidbody* rb : FindObjectsOfType<Rigidbody>()) awake += rb->IsSleeping() ? 0 : 1;
    state.counters["awake"] = awake;
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK_CAPTURE(SleepingBodies, WholeStep, Part::WholeStep)
    ->Arg(500)
    ->Arg(5000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SleepingBodies, SyncOnly, Part::SyncOnly)
    ->Arg(500)
    ->Arg(5000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SleepingBodies, BulletOnly, Part::BulletOnly)
    ->Arg(500)
    ->Arg(5000)
    ->Unit(benchmark::kMicrosecond);

void BM_Raycast(benchmark::State& state) {
    auto run = MakeRun();
    GameObject::Create("Ground")->AddComponent<GroundCollider>();
    for (int i = 0; i < 1000; ++i) {
        GameObject* go = GameObject::Create("Rock");
        go->transform()->SetPosition(
            {static_cast<float>(i % 40) * 3.0f, 0.5f, static_cast<float>(i / 40) * 3.0f});
        go->AddComponent<BoxCollider>();
    }
    run->StepFrames(1, 0.02f);
    float x = 0;
    for (auto _ : state) {
        RaycastHit hit;
        benchmark::DoNotOptimize(Physics::Raycast({x, 10, 20}, {0.3f, -1, 0.1f}, hit));
        x = x > 100 ? 0 : x + 0.7f;
    }
}
BENCHMARK(BM_Raycast)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

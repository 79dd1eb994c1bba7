// Physics layer costs in process: one fixed step of the peer scene (bench/scenes/physics_bench.json),
// a yard of sleeping bodies (the engine's step against Bullet's own), and ray casts.
// The whole-program comparison with raw Bullet and the peer engine is bench/run_physics_bench.sh.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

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

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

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

// A resting yard of bodies, all asleep: the step as the engine runs it against Bullet's step alone
// on the same world, in alternating rounds of one step each so that machine noise hits both
// alike. Counters: medians in microseconds per step, and their ratio.
void BM_SleepingYard(benchmark::State& state) {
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
    std::vector<double> engineUs, bulletUs;
    auto time = [](auto&& step) {
        const auto t0 = std::chrono::steady_clock::now();
        step();
        return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
    };
    for (auto _ : state) {
        engineUs.push_back(time([&] { world.FixedStep(0.02f); }));
        bulletUs.push_back(time([&] { world.BulletWorld().stepSimulation(0.02f, 0, 0.02f); }));
    }
    int awake = 0;
    for (Rigidbody* rb : FindObjectsOfType<Rigidbody>()) awake += rb->IsSleeping() ? 0 : 1;
    const double engine = Median(engineUs), bullet = Median(bulletUs);
    state.counters["awake"] = awake;
    state.counters["engine_us"] = engine;
    state.counters["bullet_us"] = bullet;
    state.counters["ratio"] = bullet > 0 ? engine / bullet : 0;
}
BENCHMARK(BM_SleepingYard)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);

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

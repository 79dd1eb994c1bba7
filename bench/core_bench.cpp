// Engine core costs: a frame with many idle components, with many updating components, and the
// load of a large scene file and how that load grows with a file's size.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "app/ComponentRegistry.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeInfo.h"

using namespace platform;

namespace {

class Idle final : public Behaviour {
public:
    int value = 0;
};

class Spinner final : public Behaviour {
public:
    float angle = 0;
    void Update() override { angle += 1.0f; }
};

void MakeObjects(int count, bool updating) {
    for (int i = 0; i < count; ++i) {
        GameObject* go = GameObject::Create("o");
        if (updating) {
            go->AddComponent<Spinner>();
        } else {
            go->AddComponent<Idle>();
        }
    }
}

void BM_FrameIdleComponents(benchmark::State& state) {
    Debug::SetConsole(false);
    Engine engine;
    MakeObjects(static_cast<int>(state.range(0)), false);
    engine.Frame(1.0f / 60.0f);
    // No throughput: an idle component is not visited at all, so "items per second" would count
    // work that is never done.
    for (auto _ : state) engine.Frame(1.0f / 60.0f);
}
BENCHMARK(BM_FrameIdleComponents)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_FrameUpdatingComponents(benchmark::State& state) {
    Debug::SetConsole(false);
    Engine engine;
    MakeObjects(static_cast<int>(state.range(0)), true);
    engine.Frame(1.0f / 60.0f);
    for (auto _ : state) engine.Frame(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameUpdatingComponents)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_LoadScene10k(benchmark::State& state) {
    Debug::SetConsole(false);
    railsite::RegisterAllComponents();
    auto path = std::filesystem::temp_directory_path() / "railsite-bench-10k.json";
    {
        std::ofstream out(path);
        out << "{\"objects\":[";
        for (int i = 0; i < 1000; ++i) {
            out << (i ? "," : "") << "{\"name\":\"Group " << i << "\",\"position\":[" << i << ",0,0],\"children\":[";
            for (int k = 0; k < 9; ++k) {
                out << (k ? "," : "") << "{\"name\":\"Item " << k << "\",\"position\":[0," << k
                    << ",0],\"rotation\":[0,45,0],\"components\":[{\"type\":\"LogMessage\",\"message\":\"m\"}]}";
            }
            out << "]}";
        }
        out << "]}";
    }
    Engine engine;
    for (auto _ : state) {
        std::string err;
        if (!engine.LoadSceneNow(path.string(), &err)) state.SkipWithError(err.c_str());
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_LoadScene10k)->Unit(benchmark::kMillisecond);

// The loader's cost follows the file's size whatever its shape: N objects under one parent with a
// long name, each the target of an event call, or N objects in chains as deep as files may nest.
// Both should report O(N).
void LoadGenerated(benchmark::State& state, const std::string& text) {
    Debug::SetConsole(false);
    railsite::RegisterAllComponents();
    auto path = std::filesystem::temp_directory_path() / "railsite-bench-shape.json";
    std::ofstream(path) << text;
    Engine engine;
    for (auto _ : state) {
        std::string err;
        if (!engine.LoadSceneNow(path.string(), &err)) state.SkipWithError(err.c_str());
    }
    state.SetComplexityN(state.range(0));
    std::filesystem::remove(path);
}

void BM_LoadWideSceneWithReferences(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::string text = "{\"objects\":[{\"name\":\"" + std::string(1000, 'P') + "\",\"children\":[";
    for (int i = 0; i < n; ++i)
        text += (i ? "," : "") + std::string("{\"name\":\"c") + std::to_string(i) +
                "\",\"components\":[{\"type\":\"AudioSource\"}]}";
    text += "]},{\"name\":\"Wiring\",\"components\":[{\"type\":\"Button\",\"onClick\":[";
    for (int i = 0; i < n; ++i)
        text += (i ? "," : "") + std::string("{\"target\":\"/") + std::string(1000, 'P') + "/c" +
                std::to_string(i) + "\",\"method\":\"Play\"}";
    LoadGenerated(state, text + "]}]}]}");
}
BENCHMARK(BM_LoadWideSceneWithReferences)->RangeMultiplier(4)->Range(1 << 10, 1 << 14)->Complexity()
    ->Unit(benchmark::kMillisecond);

void BM_LoadDeepChains(benchmark::State& state) {
    constexpr int kDepth = 256;
    std::string chain;
    for (int i = 0; i < kDepth; ++i) chain += "{\"name\":\"n\",\"children\":[";
    for (int i = 0; i < kDepth; ++i) chain += "]}";
    std::string text = "{\"objects\":[";
    for (int64_t i = 0; i < state.range(0) / kDepth; ++i) text += (i ? "," : "") + chain;
    LoadGenerated(state, text + "]}");
}
BENCHMARK(BM_LoadDeepChains)->RangeMultiplier(4)->Range(1 << 10, 1 << 14)->Complexity()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

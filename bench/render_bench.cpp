// Rendered frame time at 1280x720 off-screen: an empty clear-and-swap frame, the showcase scene,
// 500 meshes and the busiest level at each graphics quality level, each as milliseconds per frame
// and as a ratio to the empty frame, from one run.
// A frame here is what the render step costs: building the frame from the scene, drawing it,
// presenting it and waiting for the GPU (llvmpipe when there is no graphics card).
//
//   SDL_VIDEODRIVER=offscreen ./render_bench [frames]
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/AppRuntime.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderContext.h"
#include "platform/render/RenderSystem.h"
#include "platform/prefs/PlayerPrefs.h"

using namespace platform;

namespace {

struct Timing {
    double medianMs = 0, meanMs = 0;
};

// Times `frames` renders after a warm-up; `between` advances the game untimed (particles move).
Timing Measure(int frames, const std::function<void()>& render, const std::function<void()>& between) {
    for (int i = 0; i < 10; ++i) render();
    std::vector<double> ms;
    ms.reserve(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        if (between) between();
        const auto start = std::chrono::steady_clock::now();
        render();
        glFinish();
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    Timing t;
    for (double v : ms) t.meanMs += v;
    t.meanMs /= static_cast<double>(ms.size());
    std::nth_element(ms.begin(), ms.begin() + static_cast<long>(ms.size() / 2), ms.end());
    t.medianMs = ms[ms.size() / 2];
    return t;
}

void MakeMeshField(int count) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>();
    cam->transform()->SetPosition({0, 14, -30});
    cam->transform()->SetEulerAngles({25, 0, 0});
    GameObject* sun = GameObject::Create("Sun");
    sun->AddComponent<Light>();
    sun->transform()->SetEulerAngles({50, -30, 0});
    GameObject* ground = GameObject::Create("Ground");
    ground->AddComponent<MeshRenderer>()->primitive = PrimitiveType::Plane;
    ground->transform()->SetLocalScale({8, 1, 8});
    const PrimitiveType kinds[] = {PrimitiveType::Box, PrimitiveType::Sphere, PrimitiveType::Cylinder,
                                   PrimitiveType::Capsule, PrimitiveType::Cone};
    const int side = 25;
    for (int i = 0; i < count - 1; ++i) {
        GameObject* go = GameObject::Create("Mesh");
        auto* mesh = go->AddComponent<MeshRenderer>();
        mesh->primitive = kinds[i % 5];
        mesh->color =
            Color(0.3f + 0.03f * static_cast<float>(i % 20), 0.5f, 0.8f - 0.03f * static_cast<float>(i % 20));
        go->transform()->SetPosition({(i % side - side / 2) * 1.6f, 0.6f, (i / side) * 1.6f - 10.0f});
        go->transform()->SetEulerAngles({0, static_cast<float>(i * 17 % 360), 0});
    }
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(10, std::atoi(argv[1])) : 200;
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Debug::SetConsole(false);
    Screen::width = 1280;
    Screen::height = 720;
    std::string error;
    RenderContext* context = RenderContext::OpenOffscreen(&error);
    if (!context) {
        std::fprintf(stderr, "render_bench: no OpenGL context: %s\n", error.c_str());
        return 1;
    }
    const char* glRenderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    Renderer& renderer = context->renderer();
    const glm::ivec2 size = context->TargetSize();

    RenderFrame frame;
    auto renderScene = [&] {
        RenderSystem::BuildFrame(frame, context);
        renderer.Render(frame, size.x, size.y);
        context->window().Swap();
    };

    RenderFrame empty;
    empty.drawScene = false;
    const Timing clear = Measure(frames,
                                 [&] {
                                     renderer.Render(empty, size.x, size.y);
                                     context->window().Swap();
                                 },
                                 {});

    Timing showcase, field, showcaseBuild;
    int showcaseMeshes = 0, showcaseDraws = 0, fieldDraws = 0;
    {
        railsite::AppRuntime::Settings settings;
        settings.physics = false;
        railsite::AppRuntime runtime(settings);
        if (!runtime.engine().LoadSceneNow("Showcase", &error)) {
            std::fprintf(stderr, "render_bench: %s\n", error.c_str());
            return 1;
        }
        runtime.StepFrames(60, 1.0f / 60.0f);
        showcase = Measure(frames, renderScene, [&] { runtime.Step(1.0f / 60.0f); });
        // The component layer's share: walking the scene and collecting the UI, no drawing.
        showcaseBuild = Measure(frames, [&] { RenderSystem::BuildFrame(frame, context); }, {});
        showcaseMeshes = renderer.Stats().meshInstances;
        showcaseDraws = renderer.Stats().drawCalls;
    }
    {
        railsite::AppRuntime::Settings settings;
        settings.physics = false;
        railsite::AppRuntime runtime(settings);
        MakeMeshField(500);
        runtime.StepFrames(2, 1.0f / 60.0f);
        field = Measure(frames, renderScene, {});
        fieldDraws = renderer.Stats().drawCalls;
    }

    // The busiest level (4: the excavator's hook, rails and the whole site) at each quality level.
    struct QualityRow {
        std::string name;
        Timing timing;
        int meshes = 0, particles = 0;
    };
    std::vector<QualityRow> quality;
    {
        railsite::AppRuntime::Settings settings;
        railsite::AppRuntime runtime(settings);
        PlayerPrefs::SetInt("SelectedLevel", 4);
        if (!runtime.engine().LoadSceneNow("Gameplay", &error)) {
            std::fprintf(stderr, "render_bench: %s\n", error.c_str());
            return 1;
        }
        runtime.StepFrames(120, 1.0f / 60.0f);
        for (int level = 0; level < QualitySettings::LevelCount(); ++level) {
            QualitySettings::SetQualityLevel(level);
            QualityRow r;
            r.name = "level 4, " + QualitySettings::Current().name;
            r.timing = Measure(frames, renderScene, [&] { runtime.Step(1.0f / 60.0f); });
            r.meshes = renderer.Stats().meshInstances;
            r.particles = static_cast<int>(frame.particles.size());
            quality.push_back(r);
        }
        QualitySettings::SetQualityLevel(QualitySettings::LevelCount() - 1);
    }

    std::printf("render_bench: %dx%d off-screen, %d frames each, GL renderer: %s\n", size.x, size.y, frames,
                glRenderer ? glRenderer : "?");
    std::printf("%-22s %10s %10s %8s\n", "frame", "median ms", "mean ms", "ratio");
    auto row = [&](const char* name, const Timing& t) {
        std::printf("%-22s %10.3f %10.3f %8.2f\n", name, t.medianMs, t.meanMs, t.medianMs / clear.medianMs);
    };
    row("clear and swap", clear);
    row("showcase scene", showcase);
    row("500 meshes", field);
    row("showcase frame build", showcaseBuild);
    std::printf("showcase: %d meshes in %d draw calls; 500 meshes: %d draw calls\n", showcaseMeshes,
                showcaseDraws, fieldDraws);
    for (const QualityRow& r : quality) {
        row(r.name.c_str(), r.timing);
        std::printf("%-22s %d meshes, %d particles, %.0f frames per second\n", "", r.meshes, r.particles,
                    1000.0 / r.timing.medianMs);
    }
    RenderContext::Close();
    return 0;
}

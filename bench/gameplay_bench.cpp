// Frame cost of the Gameplay scene: every level headless (simulation only: physics, components,
// UI events), the busiest one also rendered at 1280x720 off-screen, each beside an empty frame and
// the engine benchmark scene (bench/scenes/physics_bench.json), as ratios from one run.
//
//   SDL_VIDEODRIVER=offscreen ./gameplay_bench [frames]
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/AppRuntime.h"
#include "components/BenchComponents.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/RenderContext.h"
#include "platform/render/RenderSystem.h"

using namespace platform;

namespace {

double MedianMs(int frames, const std::function<void()>& frame) {
    for (int i = 0; i < 30; ++i) frame();
    std::vector<double> ms;
    for (int i = 0; i < frames; ++i) {
        auto start = std::chrono::steady_clock::now();
        frame();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::nth_element(ms.begin(), ms.begin() + static_cast<long>(ms.size() / 2), ms.end());
    return ms[ms.size() / 2];
}

/// Median frame time of a scene (a level of Gameplay when level >= 0); `render` draws each frame.
double SceneFrame(const std::string& scene, int level, int frames, RenderContext* render) {
    railsite::AppRuntime::Settings settings;
    railsite::AppRuntime runtime(settings);
    if (level >= 0) PlayerPrefs::SetInt("SelectedLevel", level);
    std::string error;
    if (!scene.empty() && !runtime.engine().LoadSceneNow(scene, &error)) {
        std::fprintf(stderr, "gameplay_bench: %s\n", error.c_str());
        std::exit(1);
    }
    RenderFrame frame;
    glm::ivec2 size = render ? render->TargetSize() : glm::ivec2(0);
    return MedianMs(frames, [&] {
        runtime.Step(1.0f / 60.0f);
        if (render) {
            RenderSystem::BuildFrame(frame, render);
            render->renderer().Render(frame, size.x, size.y);
            render->window().Swap();
            glFinish();
        }
    });
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(30, std::atoi(argv[1])) : 300;
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Debug::SetConsole(false);
    bench::RegisterBenchComponents();
    const std::string engineScene = std::string(RAILSITE_SOURCE_ASSETS) + "/../bench/scenes/physics_bench.json";

    double empty = SceneFrame("", -1, frames, nullptr);
    double engine = SceneFrame(engineScene, -1, frames, nullptr);
    std::printf("gameplay_bench: %d frames each, median ms per frame\n", frames);
    std::printf("%-28s %10s %12s %14s\n", "frame", "median ms", "x empty", "x engine bench");
    auto row = [&](const std::string& name, double ms, double base) {
        std::printf("%-28s %10.3f %12.1f %14.2f\n", name.c_str(), ms, ms / base, ms / engine);
    };
    row("empty frame (headless)", empty, empty);
    row("engine bench scene", engine, empty);
    int busiest = 0;
    double worst = 0;
    for (int level = 0; level < 6; ++level) {
        double ms = SceneFrame("Gameplay", level, frames, nullptr);
        row("Gameplay level " + std::to_string(level), ms, empty);
        if (ms > worst) worst = ms, busiest = level;
    }

    Screen::width = 1280;
    Screen::height = 720;
    std::string error;
    RenderContext* context = RenderContext::OpenOffscreen(&error);
    if (!context) {
        std::printf("rendered: skipped, no OpenGL context (%s)\n", error.c_str());
        return 0;
    }
    const char* gl = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    RenderFrame blank;
    blank.drawScene = false;
    glm::ivec2 size = context->TargetSize();
    double clear = MedianMs(frames, [&] {
        context->renderer().Render(blank, size.x, size.y);
        context->window().Swap();
        glFinish();
    });
    double engineRendered = SceneFrame(engineScene, -1, frames, context);
    double levelRendered = SceneFrame("Gameplay", busiest, frames, context);
    std::printf("rendered at %dx%d (%s):\n", size.x, size.y, gl ? gl : "?");
    std::printf("%-28s %10.3f\n", "empty clear-and-swap frame", clear);
    std::printf("%-28s %10.3f %12.1f\n", "engine bench scene", engineRendered, engineRendered / clear);
    std::printf("%-28s %10.3f %12.1f %14.2f\n", ("Gameplay level " + std::to_string(busiest)).c_str(), levelRendered,
                levelRendered / clear, levelRendered / engineRendered);
    RenderContext::Close();
    return 0;
}

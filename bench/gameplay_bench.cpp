// Frame cost of the Gameplay scene: every level headless (simulation only: physics, components,
// UI events) beside the engine benchmark scene (bench/scenes/physics_bench.json), and the busiest
// level also drawn at 1280x720 off-screen, its drawing timed apart from its simulation and set
// against an empty drawn frame, all from one run. (A headless empty frame takes microseconds: no
// ratio is taken against it.)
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
#include "components/TempDataDir.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/RenderContext.h"
#include "platform/render/RenderSystem.h"

using namespace platform;

namespace {

using Clock = std::chrono::steady_clock;

// Takes a copy because nth_element reorders it. For an even count this is the upper middle value:
// with 300 samples, index 150, the 151st smallest. The list must not be empty, which the minimum
// of 30 frames in main ensures.
double Median(std::vector<double> ms) {
    std::nth_element(ms.begin(), ms.begin() + static_cast<long>(ms.size() / 2), ms.end());
    return ms[ms.size() / 2];
}

double Ms(Clock::time_point since) {
    return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

// Runs 30 untimed frames first, as many as SceneFrame does, so that first-use costs stay out of
// the median.
double MedianMs(int frames, const std::function<void()>& frame) {
    for (int i = 0; i < 30; ++i) frame();
    std::vector<double> ms;
    for (int i = 0; i < frames; ++i) {
        auto start = Clock::now();
        frame();
        ms.push_back(Ms(start));
    }
    return Median(ms);
}

struct SceneTimes {
    double simulationMs = 0;
    double drawingMs = 0;  // 0 when not drawn
};

/// Median frame times of a scene (a level of Gameplay when level >= 0): its simulation, and its
/// drawing (building the frame, drawing, presenting, waiting for the drawing) when `render` is set.
SceneTimes SceneFrame(const std::string& scene, int level, int frames, RenderContext* render) {
    // Declared before the runtime and so destroyed after it: the folder exists for as long as the
    // runtime may use it.
    const TempDataDir dataDir("gameplay_bench");
    if (dataDir.Path().empty()) {
        std::fprintf(stderr, "gameplay_bench: cannot make a temporary data folder in /tmp\n");
        std::exit(1);
    }
    railsite::AppRuntime::Settings settings;
    settings.dataDir = dataDir.Path();
    railsite::AppRuntime runtime(settings);
    // Written before the load, so that the choice is in place when the scene starts. A negative
    // level leaves the preference unset.
    if (level >= 0) PlayerPrefs::SetInt("SelectedLevel", level);
    std::string error;
    // An empty scene name loads nothing, and the runtime then steps without a scene: the "empty
    // frame" row.
    if (!scene.empty() && !runtime.engine().LoadSceneNow(scene, &error)) {
        std::fprintf(stderr, "gameplay_bench: %s\n", error.c_str());
        std::exit(1);
    }
    RenderFrame frame;
    glm::ivec2 size = render ? render->TargetSize() : glm::ivec2(0);
    std::vector<double> simulation, drawing;
    // Negative indices are warm-up: with 300 frames the loop runs 330 times and records the last
    // 300.
    for (int i = -30; i < frames; ++i) {
        auto start = Clock::now();
        runtime.Step(1.0f / 60.0f);
        if (i >= 0) simulation.push_back(Ms(start));
        if (!render) continue;
        // The clock restarts here, so simulation time never enters the drawing figure.
        start = Clock::now();
        RenderSystem::BuildFrame(frame, render);
        render->renderer().Render(frame, size.x, size.y);
        render->window().Swap();
        // Waits for the queued GL work to finish; otherwise the time could cover little more than
        // issuing the commands.
        glFinish();
        if (i >= 0) drawing.push_back(Ms(start));
    }
    return {Median(simulation), render ? Median(drawing) : 0.0};
}

}  // namespace

int main(int argc, char** argv) {
    // Fewer than 30 frames, or text that atoi reads as 0, becomes 30.
    const int frames = argc > 1 ? std::max(30, std::atoi(argv[1])) : 300;
    // The final 0 keeps a driver already set in the environment; these are only defaults.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Debug::SetConsole(false);
    bench::RegisterBenchComponents();
    const std::string engineScene = std::string(RAILSITE_SOURCE_ASSETS) + "/../bench/scenes/physics_bench.json";

    const double empty = SceneFrame("", -1, frames, nullptr).simulationMs;
    const double engine = SceneFrame(engineScene, -1, frames, nullptr).simulationMs;
    std::printf("gameplay_bench: %d frames each, median ms per frame (simulation, headless)\n", frames);
    std::printf("%-28s %10s %14s\n", "frame", "median ms", "x engine bench");
    // The ratio is against the engine scene's median: 0.6 ms beside 0.2 ms prints 3.00, and the
    // engine scene's own row prints 1.00.
    auto row = [&](const std::string& name, double ms) {
        std::printf("%-28s %10.3f %14.2f\n", name.c_str(), ms, ms / engine);
    };
    row("empty frame", empty);
    row("engine bench scene", engine);
    int busiest = 0;
    double worst = 0;
    for (int level = 0; level < 6; ++level) {
        double ms = SceneFrame("Gameplay", level, frames, nullptr).simulationMs;
        row("Gameplay level " + std::to_string(level), ms);
        // The comma joins both assignments under the one condition. The comparison is strict, so
        // on a tie the lower level stays the busiest.
        if (ms > worst) worst = ms, busiest = level;
    }

    Screen::width = 1280;
    Screen::height = 720;
    std::string error;
    RenderContext* context = RenderContext::OpenOffscreen(&error);
    if (!context) {
        std::printf("rendered: skipped, no OpenGL context (%s)\n", error.c_str());
        // Having no OpenGL context counts as success, since the headless table is already printed.
        return 0;
    }
    const char* gl = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    RenderFrame blank;
    blank.drawScene = false;
    glm::ivec2 size = context->TargetSize();
    // Same render, swap and finish calls as a drawn scene frame but without BuildFrame, so the
    // last column's ratio includes the cost of building the frame.
    double clear = MedianMs(frames, [&] {
        context->renderer().Render(blank, size.x, size.y);
        context->window().Swap();
        glFinish();
    });
    // Runs the busiest level again in a new runtime; the simulation time printed beside its
    // drawing comes from this run, not from the headless table.
    const SceneTimes level = SceneFrame("Gameplay", busiest, frames, context);
    std::printf("drawn at %dx%d (%s), median ms per frame:\n", size.x, size.y, gl ? gl : "?");
    std::printf("%-28s %10s %10s %12s\n", "frame", "drawing", "simulation", "x empty drawn");
    std::printf("%-28s %10.3f %10s %12.2f\n", "empty clear-and-swap frame", clear, "-", 1.0);
    std::printf("%-28s %10.3f %10.3f %12.2f\n", ("Gameplay level " + std::to_string(busiest)).c_str(), level.drawingMs,
                level.simulationMs, level.drawingMs / clear);
    RenderContext::Close();
    return 0;
}

// Rendered frame time at 1280x720 off-screen: the Gameplay scene's busiest level (4) at each
// quality level, without and with 4x multisampling, beside an empty clear-and-swap frame of the
// same kind, all from one run in alternating rounds. "shadow %" is the share of frames that had to
// draw the shadow map again (something moved). The simulation advances every frame as in
// the game, but its time is measured apart: a drawn frame is building the frame from the scene,
// drawing it, presenting it and waiting for the drawing to finish (glFinish: an off-screen swap
// waits for nothing, so without it a software renderer would be timed dropping its work).
//
//   SDL_VIDEODRIVER=offscreen ./render_bench [frames per round] [rounds] [only this row]
//
// Naming one row ("Low", "High, 4x MSAA" ...) draws only that one: for counting what a frame
// costs under a profiler, where the other rows would only add to the wait.
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/AppRuntime.h"
#include "components/TempDataDir.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/RenderContext.h"
#include "platform/render/RenderSystem.h"

using namespace platform;

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point since) {
    return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// A multisampled target that stands in for a window asking for 4x: drawn into, then resolved into
// the surface before the swap, as a multisampled window does on presenting.
struct MsaaTarget {
    GLuint fbo = 0, color = 0, depth = 0;
    int width = 0, height = 0;
    bool Make(int w, int h, int samples) {
        width = w;
        height = h;
        glGenRenderbuffers(1, &color);
        glBindRenderbuffer(GL_RENDERBUFFER, color);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, w, h);
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
        const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return ok;
    }
    void Resolve() const {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
};

struct Config {
    std::string name;
    int quality;  // -1: the empty frame
    bool msaa;
};

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(10, std::atoi(argv[1])) : 60;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    const std::string only = argc > 3 ? argv[3] : "";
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
    MsaaTarget msaa;
    const bool haveMsaa = msaa.Make(size.x, size.y, 4);

    const TempDataDir dataDir("render_bench");
    if (dataDir.Path().empty()) {
        std::fprintf(stderr, "render_bench: cannot make a temporary data folder in /tmp\n");
        return 1;
    }
    railsite::AppRuntime::Settings settings;
    settings.dataDir = dataDir.Path();
    railsite::AppRuntime runtime(settings);
    PlayerPrefs::SetInt("SelectedLevel", 4);
    if (!runtime.engine().LoadSceneNow("Gameplay", &error)) {
        std::fprintf(stderr, "render_bench: %s\n", error.c_str());
        return 1;
    }
    runtime.StepFrames(300, 1.0f / 60.0f);  // the level's steady state

    std::vector<Config> configs;
    for (bool withMsaa : {false, true}) {
        if (withMsaa && !haveMsaa) continue;
        const char* suffix = withMsaa ? ", 4x MSAA" : "";
        configs.push_back({std::string("empty frame") + suffix, -1, withMsaa});
        for (int q = 0; q < QualitySettings::LevelCount(); ++q)
            configs.push_back({QualitySettings::names()[static_cast<size_t>(q)] + suffix, q, withMsaa});
    }
    if (!only.empty()) {
        std::erase_if(configs, [&](const Config& c) { return c.name != only; });
        if (configs.empty()) {
            std::fprintf(stderr, "render_bench: there is no row named '%s'\n", only.c_str());
            return 1;
        }
    }
    std::map<std::string, std::vector<double>> drawMs, buildMs;
    std::vector<double> simMs;
    std::map<std::string, RenderStats> stats;
    std::map<std::string, int> shadowRedraws;

    RenderFrame frame, empty;
    empty.drawScene = false;
    for (int round = 0; round < rounds; ++round) {
        for (const Config& c : configs) {
            if (c.quality >= 0) {
                // Shadow reach, particles and the 3D view's scale come with the frame; the shadow
                // map with the renderer (the render system does both each frame in the game).
                QualitySettings::SetQualityLevel(c.quality);
                renderer.SetQuality(RenderQuality::ForLevel(c.quality));
            }
            for (int i = -5; i < frames; ++i) {  // five frames to settle after a switch
                auto t0 = Clock::now();
                runtime.Step(1.0f / 60.0f);
                if (i >= 0) simMs.push_back(Ms(t0));
                t0 = Clock::now();
                if (c.msaa) glBindFramebuffer(GL_FRAMEBUFFER, msaa.fbo);
                if (c.quality >= 0) {
                    RenderSystem::BuildFrame(frame, context);
                    if (i >= 0) buildMs[c.name].push_back(Ms(t0));
                }
                renderer.Render(c.quality >= 0 ? frame : empty, size.x, size.y);
                if (c.msaa) msaa.Resolve();
                context->window().Swap();
                glFinish();
                if (i >= 0) drawMs[c.name].push_back(Ms(t0));
                if (i >= 0 && renderer.Stats().shadowMapDrawn) ++shadowRedraws[c.name];
            }
            stats[c.name] = renderer.Stats();
        }
    }

    std::printf("render_bench: Gameplay level 4 at %dx%d off-screen, %d rounds of %d frames, GL renderer: %s\n",
                size.x, size.y, rounds, frames, glRenderer ? glRenderer : "?");
    std::printf("simulation (not drawn, not in the figures below): median %.3f ms per frame\n", Median(simMs));
    std::printf("%-20s %10s %9s %10s %6s %7s %8s %8s %9s\n", "drawn frame", "median ms", "x empty", "build ms", "draws",
                "meshes", "vertices", "casters", "shadow %");
    for (const Config& c : configs) {
        const double ms = Median(drawMs[c.name]);
        const double base = Median(drawMs[c.msaa ? "empty frame, 4x MSAA" : "empty frame"]);
        const RenderStats& st = stats[c.name];
        char ratio[16] = "-";  // the empty frame was not drawn (one row named)
        if (base > 0) std::snprintf(ratio, sizeof ratio, "%.2f", ms / base);
        std::printf("%-20s %10.3f %9s %10.3f %6d %7d %8d %8d %9.0f\n", c.name.c_str(), ms, ratio,
                    Median(buildMs[c.name]), st.drawCalls, st.meshInstances, st.meshVertices, st.shadowCasters,
                    100.0 * shadowRedraws[c.name] / (static_cast<double>(frames) * rounds));
    }
    RenderContext::Close();
    return 0;
}

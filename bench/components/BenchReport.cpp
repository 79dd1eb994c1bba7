#include "components/BenchReport.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeInfo.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "components/BenchTriggerCounter.h"

namespace bench {

using namespace platform;

namespace {
// Static initialisation runs before main: close enough to the process start.
const std::chrono::steady_clock::time_point g_processStart = std::chrono::steady_clock::now();

double MsSince(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
}

long long Steps() {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w ? w->stepCount() : 0;
}
}  // namespace

void BenchReport::Reflect(TypeBuilder<BenchReport>& b) {
    b.Field("frames", &BenchReport::frames);
}

void BenchReport::Update() {
    ++frame_;
    if (frame_ == 0) {
        // The peer benchmark's frame count variable reaches this side too.
        if (const char* env = std::getenv("BENCH_FRAMES"); env && std::atoi(env) > 0) frames = std::atoi(env);
        start_ = std::chrono::steady_clock::now();
        firstStep_ = Steps();
    }
    // Frames 0 .. frames-1 have run their fixed steps by now: as many as the peer's loop of
    // `frames` frames takes (833 for 1000 at 60 fps and 50 Hz).
    if (frame_ != std::max(frames - 1, 0)) return;
    double framesMs = MsSince(start_);
    double sumY = 0;
    int count = 0, awake = 0;
    for (Rigidbody* rb : FindObjectsOfType<Rigidbody>()) {
        sumY += rb->transform()->position().y;
        ++count;
        if (!rb->IsSleeping()) ++awake;
    }
    std::printf(
        "BENCH railsite frames=%d phys_steps=%lld frames_ms=%.3f total_ms=%.3f entered=%lld exited=%lld "
        "mean_y=%.4f awake=%d\n",
        frames, Steps() - firstStep_, framesMs, MsSince(g_processStart), BenchTriggerCounter::entered,
        BenchTriggerCounter::exited, count ? sumY / count : 0.0, awake);
    std::fflush(stdout);
    Application::Quit();
}

}  // namespace bench

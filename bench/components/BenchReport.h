#pragma once
// Engine benchmark only: times `frames` frames from its first Update (to the Update of the last,
// after its fixed steps) and prints one line
//   BENCH railsite frames=N phys_steps=S frames_ms=F total_ms=T entered=E exited=X mean_y=Y awake=A
// (total_ms counts from process start), then asks the application to quit.
#include <chrono>

#include "platform/core/Component.h"

namespace bench {

class BenchReport final : public platform::Behaviour {
public:
    /// Frames to time after the first one (1000 in the benchmark scene; BENCH_FRAMES overrides).
    int frames = 1000;
    static void Reflect(platform::TypeBuilder<BenchReport>& b);
    void Update() override;

private:
    int frame_ = -1;
    long long firstStep_ = 0;
    std::chrono::steady_clock::time_point start_;
};

}  // namespace bench

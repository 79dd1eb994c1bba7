#pragma once
// One run of the game: the engine, its systems, where input comes from and where it is recorded.
// The program's main loop and the tests' fixture both drive it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/InputState.h"

namespace platform {
class ReplayRecorder;
}

namespace railsite {

struct AppOptions;

class AppRuntime {
public:
    struct Settings {
        bool headless = true;
        std::string assets;   // empty: the source tree's assets folder
        std::string dataDir;  // empty: in-memory preference store
        bool physics = true;
        bool window = false;  // open a window (or an off-screen target) and render
    };

    explicit AppRuntime(const Settings& settings);
    ~AppRuntime();

    platform::Engine& engine() { return *engine_; }

    /// Input for the next frames comes from `source` (null: the manual frame below).
    void SetInputSource(platform::InputSource* source) { source_ = source; }
    /// The frame used while no source is set; tests edit it between frames.
    platform::InputFrame& ManualInput() { return manual_; }
    void SetRecorder(platform::ReplayRecorder* recorder) { recorder_ = recorder; }

    /// Polls input, runs one frame of `dt` seconds; false once the source ended or quit was asked.
    bool Step(float dt);
    /// Steps `count` frames (or fewer when the run ends); returns the frames run.
    int StepFrames(int count, float dt);
    /// Steps until `seconds` of game time have passed (bounded by maxFrames).
    void StepSeconds(float seconds, float dt = 1.0f / 60.0f, int maxFrames = 1000000);

    /// Extra systems the run owns (physics, audio, ...).
    void AddOwnedSystem(std::unique_ptr<platform::EngineSystem> system);

    /// Called before every frame with the frame about to be applied (the autoplay bot writes it).
    std::function<void(platform::InputFrame&)> beforeFrame;

private:
    std::unique_ptr<platform::Engine> engine_;
    std::vector<std::unique_ptr<platform::EngineSystem>> systems_;
    platform::InputSource* source_ = nullptr;
    platform::ReplayRecorder* recorder_ = nullptr;
    platform::InputFrame manual_;
    int frameIndex_ = 0;
    bool ended_ = false;
};

/// The source tree's assets folder (tests and runs from the build folder use it by default).
std::string DefaultAssetsDir();

}  // namespace railsite

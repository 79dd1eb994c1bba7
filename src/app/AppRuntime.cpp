#include "app/AppRuntime.h"

#include <filesystem>

#include "app/ComponentRegistry.h"
#include "app/SystemsFactory.h"
#include "platform/core/Application.h"
#include "platform/core/ClassState.h"
#include "platform/core/Time.h"
#include "platform/input/DrivingInput.h"
#include "platform/input/Replay.h"
#include "platform/prefs/PlayerPrefs.h"

namespace railsite {

namespace {
/// Writes the preference store's changes at the end of every frame.
class PrefsFlushSystem final : public platform::EngineSystem {
public:
    void EndOfFrame() override { platform::PlayerPrefs::Flush(); }
    int Order() const override { return 1000; }
};
}  // namespace

std::string DefaultAssetsDir() {
    if (std::filesystem::exists("assets/scenes")) return "assets";
    return RAILSITE_SOURCE_ASSETS;
}

AppRuntime::AppRuntime(const Settings& settings) {
    RegisterAllComponents();
    // Every run starts with class-level state at its initial values, as a fresh process would.
    platform::ClassState::ResetAll();
    platform::Application::dataPath = settings.assets.empty() ? DefaultAssetsDir() : settings.assets;
    platform::Application::isHeadless = settings.headless;
    platform::Application::ResetQuit();
    if (!settings.dataDir.empty()) {
        platform::Application::persistentDataPath = settings.dataDir;
        platform::PlayerPrefs::Open(settings.dataDir);
    } else {
        // A store kept in memory starts empty, as in a fresh process: an earlier run's values stay
        // readable after it ends, but they are not this run's.
        platform::PlayerPrefs::DeleteAll();
    }
    engine_ = std::make_unique<platform::Engine>();
    // Held panel buttons belong to the scene that showed them.
    engine_->onSceneLoaded = [](const std::string&) { platform::DrivingInput::Reset(); };
    AddOwnedSystem(std::make_unique<PrefsFlushSystem>());
    for (auto& s : CreateSystems(settings.physics, settings.window)) AddOwnedSystem(std::move(s));
}

AppRuntime::~AppRuntime() {
    engine_.reset();
    for (auto it = systems_.rbegin(); it != systems_.rend(); ++it) it->reset();
    systems_.clear();
    platform::PlayerPrefs::Close();
}

void AppRuntime::AddOwnedSystem(std::unique_ptr<platform::EngineSystem> system) {
    engine_->AddSystem(system.get());
    systems_.push_back(std::move(system));
}

bool AppRuntime::Step(float dt) {
    if (ended_) return false;
    platform::InputFrame frame;
    if (source_) {
        if (!source_->Poll(frameIndex_, frame)) {
            ended_ = true;
            return false;
        }
    } else {
        frame = manual_;
    }
    if (beforeFrame) beforeFrame(frame);
    if (recorder_) recorder_->Record(frameIndex_, frame);
    ++frameIndex_;
    engine_->Input().Apply(frame);
    // A click lasts one frame: the button goes up on the next.
    if (!source_) manual_.clickPath.clear();
    engine_->Frame(dt);
    if (frame.quit || platform::Application::IsQuitRequested()) ended_ = true;
    return !ended_;
}

int AppRuntime::StepFrames(int count, float dt) {
    int n = 0;
    while (n < count && Step(dt)) ++n;
    return n;
}

void AppRuntime::StepSeconds(float seconds, float dt, int maxFrames) {
    double end = platform::Time::timeAsDouble + seconds;
    for (int i = 0; i < maxFrames && platform::Time::timeAsDouble + 1e-9 < end; ++i) {
        if (!Step(dt)) break;
    }
}

}  // namespace railsite

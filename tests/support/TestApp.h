#pragma once
// The tests' engine: headless, its own temporary data folder, fixed frame time, scripted input and
// a capture of the debug log.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/AppRuntime.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace railsite::test {

class TestApp {
public:
    struct Options {
        bool physics = true;
        bool persistentPrefs = false;  // open a prefs.sqlite in the temporary folder
    };
    TestApp() : TestApp(Options{}) {}
    explicit TestApp(const Options& options);
    ~TestApp();

    platform::Engine& engine() { return runtime_->engine(); }
    AppRuntime& runtime() { return *runtime_; }
    platform::LogCapture& log() { return log_; }
    const std::string& dataDir() const { return dataDir_; }

    /// Steps frames of 1/60 s (or `dt`).
    void Frames(int count, float dt = 1.0f / 60.0f) { runtime_->StepFrames(count, dt); }
    /// Steps until `seconds` of game time have passed.
    void Seconds(float seconds, float dt = 1.0f / 60.0f) { runtime_->StepSeconds(seconds, dt); }
    /// Loads a scene file (fails the test with the loader's error when it does not load).
    void LoadScene(const std::string& nameOrFile);
    /// The next frames' input (held state persists until changed).
    platform::InputFrame& input() { return runtime_->ManualInput(); }

    /// Game code loads scenes by name from <assets>/scenes only: makes the run's assets folder one
    /// of the test's own, holding the shipped assets and these scene files beside the shipped scenes
    /// (loadable by their file names without ".json").
    void UseSceneFiles(const std::vector<std::string>& files);

    platform::GameObject* Make(const std::string& name, platform::Transform* parent = nullptr) {
        return platform::GameObject::Create(name, parent);
    }

private:
    std::string dataDir_;
    platform::LogCapture log_;
    std::unique_ptr<AppRuntime> runtime_;
};

/// A fixture file under tests/fixtures.
std::string Fixture(const std::string& relative);
/// A fresh empty temporary folder.
std::string TempDir(const std::string& tag);

}  // namespace railsite::test

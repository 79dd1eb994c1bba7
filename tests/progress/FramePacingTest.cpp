// The gameplay settings reach the window loop: its swap interval follows vertical sync, and with
// vertical sync off the target frame rate paces the frames.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>

#include "ads/AdInitializer.h"
#include "app/AppRuntime.h"
#include "app/WindowFrontend.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/input/SdlInputSource.h"
#include "progress/TULKGameplaySettings.h"

namespace railsite::test {

TEST(FramePacing, TheSettingsAssetsFrameRateAndVerticalSyncDriveTheWindowLoop) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    platform::Debug::SetConsole(false);
    const int vSync = platform::QualitySettings::vSyncCount, rate = platform::Application::targetFrameRate;
    auto frontend = std::make_unique<WindowFrontend>();
    std::string error;
    if (!frontend->Open(error)) GTEST_SKIP() << "no window: " << error;
    AppRuntime::Settings settings;
    settings.headless = false;
    settings.window = true;
    settings.physics = false;
    auto runtime = std::make_unique<AppRuntime>(settings);
    runtime->SetInputSource(&frontend->input());

    TULKGameplaySettings::instance = std::make_unique<TULKGameplaySettings>();
    TULKGameplaySettings::instance->vSync = vSyncCountType::DontvSync;
    TULKGameplaySettings::instance->TargetFrameRate = 20;
    AdInitializer::InitializeSettings();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(frontend->Run(*runtime, 6, 0.02, true), 6);
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Six frames at 20 per second: five whole gaps of 50 ms at the least, however fast the machine.
    EXPECT_GE(took, 0.25);
    EXPECT_EQ(SDL_GL_GetSwapInterval(), 0);

    TULKGameplaySettings::instance->vSync = vSyncCountType::EqualOfRefreshRate;
    AdInitializer::InitializeSettings();
    frontend->Run(*runtime, 1, 0.02, true);
    EXPECT_EQ(SDL_GL_GetSwapInterval(), 1);

    runtime.reset();
    frontend.reset();
    platform::QualitySettings::vSyncCount = vSync;
    platform::Application::targetFrameRate = rate;
}

}  // namespace railsite::test

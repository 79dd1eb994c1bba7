// The window's main loop on the off-screen video driver: frames run with their fixed length, and
// nothing is simulated while the window has lost focus or is minimised.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/AppRuntime.h"
#include "app/WindowFrontend.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Debug.h"
#include "platform/core/Time.h"
#include "platform/input/SdlInputSource.h"

namespace railsite::test {
namespace {

// Opens a real WindowFrontend on SDL's off-screen and dummy drivers and has its input feed an
// AppRuntime. Tests push window events into SDL's queue and then call Run or Pump.
class WindowLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL picks its drivers from the environment when the subsystems start, so both variables
        // must be set before Open.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        platform::Debug::SetConsole(false);
        frontend_ = std::make_unique<WindowFrontend>();
        std::string error;
        // A skip in SetUp also skips the test body, but TearDown still runs; resetting the empty
        // runtime_ is harmless.
        if (!frontend_->Open(error)) GTEST_SKIP() << "no window: " << error;
        AppRuntime::Settings settings;
        settings.headless = false;
        settings.window = true;
        settings.physics = false;
        runtime_ = std::make_unique<AppRuntime>(settings);
        runtime_->SetInputSource(&frontend_->input());
    }
    void TearDown() override {
        // The runtime was given a pointer to the frontend's input, so it has to go first.
        runtime_.reset();
        frontend_.reset();
    }
    static void Push(Uint8 windowEvent) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = windowEvent;
        SDL_PushEvent(&e);
    }
    static void PushQuit() {
        SDL_Event e{};
        e.type = SDL_QUIT;
        SDL_PushEvent(&e);
    }

    // Declared before runtime_, so that it is also destroyed after it.
    std::unique_ptr<WindowFrontend> frontend_;
    std::unique_ptr<AppRuntime> runtime_;
};

TEST_F(WindowLoopTest, FramesRunWithTheirFixedLengthUntilTheLimit) {
    // Run returns the number of frames it ran. Three frames of 0.02 s bring the clock to 0.06,
    // compared with a tolerance because the time is a float.
    EXPECT_EQ(frontend_->Run(*runtime_, 3, 0.02, true), 3);
    EXPECT_EQ(platform::Time::frameCount, 3);
    EXPECT_NEAR(platform::Time::time, 0.06f, 1e-5f);
}

TEST_F(WindowLoopTest, ClosingTheWindowEndsTheRun) {
    PushQuit();
    // With a limit of -1 the frame count does not end the run, so the quit event must. One frame
    // may still run, the one whose poll reads the event.
    EXPECT_LE(frontend_->Run(*runtime_, -1, 0.02, true), 1);
}

// Leaving the window, and coming back.
struct Away {
    Uint8 leave, back;
};

// The cast matters: a Uint8 streams as a character, not as a number.
void PrintTo(const Away& a, std::ostream* os) { *os << "window event " << static_cast<int>(a.leave); }


// WindowLoopTest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class WindowAwayTest : public WindowLoopTest, public ::testing::WithParamInterface<Away> {};

TEST_P(WindowAwayTest, NothingAdvancesAndNothingSoundsWhileAway) {
    // A replay drives the run, so the loop reads window events itself before each frame.
    Push(GetParam().leave);
    // A paused run gets no nearer its limit of five frames, so the quit queued behind the leave
    // event is what lets Run return.
    PushQuit();
    EXPECT_EQ(frontend_->Run(*runtime_, 5, 0.02, false), 0);
    EXPECT_TRUE(frontend_->paused());
    EXPECT_EQ(platform::Time::frameCount, 0);
    Push(GetParam().back);
    // Pump handles the queued window events without running a frame.
    frontend_->input().Pump();
    EXPECT_FALSE(frontend_->paused());
    Push(GetParam().leave);
    frontend_->input().Pump();
    // This second round leaves and returns through Pump alone, to check that the sound stops and
    // resumes with the window.
    EXPECT_TRUE(platform::AudioDevice::Get().IsPaused());
    Push(GetParam().back);
    frontend_->input().Pump();
    EXPECT_FALSE(platform::AudioDevice::Get().IsPaused());
}

INSTANTIATE_TEST_SUITE_P(Window, WindowAwayTest,
                         ::testing::Values(Away{SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED},
                                           Away{SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}),
                         [](const ::testing::TestParamInfo<Away>& info) {
                             return std::string(info.param.leave == SDL_WINDOWEVENT_FOCUS_LOST ? "FocusLost"
                                                                                               : "Minimised");
                         });

}  // namespace
}  // namespace railsite::test

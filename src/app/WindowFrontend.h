#pragma once
// The desktop window's main loop: a 1280x720 resizable window with the renderer, SDL input, F11
// for desktop fullscreen, and a pause (no frames, no sound) while the window has lost focus or is
// minimised. Closing the window ends the run.
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {
class SdlInputSource;
}

namespace railsite {

class AppRuntime;

class WindowFrontend {
public:
    WindowFrontend();
    /// Closes the window after the run (destroy the runtime first).
    ~WindowFrontend();
    WindowFrontend(const WindowFrontend&) = delete;
    WindowFrontend& operator=(const WindowFrontend&) = delete;

    /// Opens the window and its OpenGL 3.3 context. False with a one-line reason when there is no
    /// display or no suitable context.
    bool Open(std::string& error);

    /// The window's keyboard, mouse, touch and gamepad input.
    platform::SdlInputSource& input() { return *input_; }

    /// Runs frames until the window closes, the game quits, the input ends or `frames` frames have
    /// run (-1: no limit). Each frame lasts `fixedDt` seconds of game time when given, otherwise the
    /// real time since the last one. `windowDrivesInput` is false when a replay feeds the runtime;
    /// the window's events are then still read (closing, focus, F11). `stop`, when given, ends the
    /// run after a frame for which it returns true. Returns the frames run.
    int Run(AppRuntime& runtime, int frames, std::optional<double> fixedDt, bool windowDrivesInput,
            const std::function<bool()>& stop = {});

    /// True while frames are held (focus lost or minimised).
    bool paused() const { return !focused_ || minimised_; }

private:
    void OnEvent(const void* sdlEvent);
    void SetPaused(bool nowPaused);
    void ApplySettings();

    std::unique_ptr<platform::SdlInputSource> input_;
    bool focused_ = true;
    bool minimised_ = false;
    bool closeRequested_ = false;
    int appliedVSync_ = -100;
    bool vsyncHonoured_ = true;  // false when the driver refused the swap interval
    bool appliedCursorLock_ = false;
};

}  // namespace railsite

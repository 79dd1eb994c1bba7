/*
 * Opens the game's window, turns its events into state and drives the frame loop. Open must
 * succeed before Run, which otherwise returns at once. Each pass pumps events where needed,
 * applies changed display and cursor settings, steps the runtime and may sleep to hold a frame
 * rate. OnEvent runs from the input source's callback and sets the flags that the loop reads for
 * pausing and closing. The applied settings are remembered, so SDL and the window are called only
 * when something changes.
 */
#include "app/WindowFrontend.h"

#include <SDL.h>

#include <chrono>
#include <thread>

#include "app/AppRuntime.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/input/SdlInputSource.h"
#include "platform/render/RenderContext.h"

namespace railsite {

using Clock = std::chrono::steady_clock;

WindowFrontend::WindowFrontend() = default;

WindowFrontend::~WindowFrontend() {
    // The input source was built on the window's native handle, so it goes before the context is
    // closed.
    input_.reset();
    platform::RenderContext::Close();
}

// On failure error receives the reason or a general text, and input_ stays unset.
bool WindowFrontend::Open(std::string& error) {
    platform::WindowOptions options;
    options.width = platform::Screen::width;
    options.height = platform::Screen::height;
    options.resizable = true;
    options.vsync = platform::QualitySettings::vSyncCount;
    options.msaaSamples = platform::QualitySettings::antiAliasing;
    std::string reason;
    platform::RenderContext* context = platform::RenderContext::OpenWindow(options, &reason);
    if (!context) {
        error = reason.empty() ? "no OpenGL 3.3 context" : reason;
        return false;
    }
    // Records the value the window was opened with, so ApplySettings does not set it again on the
    // first frame.
    appliedVSync_ = options.vsync;
    input_ = std::make_unique<platform::SdlInputSource>(
        static_cast<SDL_Window*>(context->window().NativeHandle()));
    input_->onEvent = [this](const SDL_Event& e) { OnEvent(&e); };
    return true;
}

void WindowFrontend::OnEvent(const void* sdlEvent) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
    // Taken before the flags change, so that SetPaused at the end runs only when this event really
    // switched the state.
    const bool wasPaused = paused();
    platform::RenderContext* context = platform::RenderContext::Current();
    if (e.type == SDL_QUIT) closeRequested_ = true;
    // Key repeats are ignored; otherwise holding F11 would keep toggling.
    if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.sym == SDLK_F11 && context)
        context->window().ToggleFullscreen();
    if (e.type == SDL_WINDOWEVENT) {
        switch (e.window.event) {
            case SDL_WINDOWEVENT_FOCUS_LOST:
                focused_ = false;
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                focused_ = true;
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
                minimised_ = true;
                break;
            case SDL_WINDOWEVENT_RESTORED:
            // Maximising also brings a minimised window back, so it clears the flag just as
            // restoring does.
            case SDL_WINDOWEVENT_MAXIMIZED:
                minimised_ = false;
                break;
            case SDL_WINDOWEVENT_CLOSE:
                closeRequested_ = true;
                break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                if (context) context->UpdateScreenSize();
                break;
            default:
                break;
        }
    }
    if (paused() != wasPaused) SetPaused(paused());
}

void WindowFrontend::SetPaused(bool nowPaused) {
    platform::AudioDevice::Get().SetPaused(nowPaused);
    // A held cursor would stay trapped in a window the player has left; it is taken again on return.
    if (nowPaused && appliedCursorLock_) {
        SDL_SetRelativeMouseMode(SDL_FALSE);
        // Clearing this makes ApplySettings see a difference after the return and lock the cursor
        // again, if the game still wants it locked.
        appliedCursorLock_ = false;
    }
}

void WindowFrontend::ApplySettings() {
    platform::RenderContext* context = platform::RenderContext::Current();
    const int vsync = platform::QualitySettings::vSyncCount;
    if (context && vsync != appliedVSync_) {
        // Run reads the result to decide whether it must pace the frames itself.
        vsyncHonoured_ = context->window().SetVSync(vsync);
        appliedVSync_ = vsync;
    }
    const bool lock = platform::Cursor::locked;
    if (lock != appliedCursorLock_) {
        SDL_SetRelativeMouseMode(lock ? SDL_TRUE : SDL_FALSE);
        appliedCursorLock_ = lock;
    }
}

int WindowFrontend::Run(AppRuntime& runtime, int frames, std::optional<double> fixedDt,
                        bool windowDrivesInput, const std::function<bool()>& stop) {
    // No input source means that Open has not succeeded.
    if (!input_) return 0;
    int run = 0;
    Clock::time_point last = Clock::now();
    while (frames < 0 || run < frames) {
        if (paused()) {
            // Nothing advances while the player is away; only the window's events are read.
            input_->Pump();
            if (closeRequested_) break;
            // Waits up to 50 ms for an event, which keeps the paused loop from spinning. With a
            // null pointer SDL leaves the event queued for the next Pump.
            SDL_WaitEventTimeout(nullptr, 50);
            // Moves the reference time along, so the time spent paused does not arrive as one huge
            // step afterwards.
            last = Clock::now();
            continue;
        }
        if (!windowDrivesInput) input_->Pump();
        if (closeRequested_) break;
        ApplySettings();

        const Clock::time_point start = Clock::now();
        const double real = std::chrono::duration<double>(start - last).count();
        last = start;
        // A fixed step replaces the measured time for the runtime only; pacing below still follows
        // the real clock.
        const double dt = fixedDt ? *fixedDt : real;
        if (!runtime.Step(static_cast<float>(dt))) break;
        // Counts completed steps only: a step that returns false ends the loop uncounted, and
        // paused passes never get here.
        ++run;
        // Checked again because a close request may have come in during the step.
        if (closeRequested_ || (stop && stop())) break;

        // With vertical sync off, or refused by the driver, a target frame rate paces the loop.
        const int target = platform::Application::targetFrameRate;
        if (target > 0 && (platform::QualitySettings::vSyncCount == 0 || !vsyncHonoured_)) {
            // Measured from the start of the frame, so the step's own time is included. At a
            // target of 50 a frame lasts 20 ms: a step of 15 ms sleeps about 5, and one of 30 ms
            // does not sleep.
            const auto due = start + std::chrono::duration_cast<Clock::duration>(
                                         std::chrono::duration<double>(1.0 / target));
            std::this_thread::sleep_until(due);
        }
    }
    if (appliedCursorLock_) SDL_SetRelativeMouseMode(SDL_FALSE);
    // The loop can end while paused, which would leave the audio device paused.
    platform::AudioDevice::Get().SetPaused(false);
    return run;
}

}  // namespace railsite

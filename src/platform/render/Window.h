#pragma once
// The desktop window and its OpenGL 3.3 core context. With SDL_VIDEODRIVER=offscreen the same
// code gets an invisible EGL surface, which is how tests and headless screenshots render.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Maths.h"

struct SDL_Window;

namespace platform {

struct WindowOptions {
    std::string title = "Railsite";
    /// Client size in screen coordinates, usually 1280x720.
    int width = 1280;
    int height = 720;
    bool resizable = true;
    /// Create the window hidden (screenshots, tests); offscreen drivers never show it anyway.
    bool hidden = false;
    /// Start in desktop fullscreen.
    bool fullscreen = false;
    /// Swap interval: 0 off, 1 every refresh, -1 adaptive (falls back to 1 when unsupported).
    int vsync = 1;
    /// Multisampling of the window's framebuffer: 0 off, 2/4/8 samples (dropped when unavailable),
    /// or -1 for 4 on a graphics card and none on a software renderer, where it would cost more
    /// than the whole scene.
    int msaaSamples = -1;
};

class Window {
public:
    /// Opens a window with a current OpenGL 3.3 core context. Returns null, and the reason in
    /// `error` (if given), when video or a suitable context is not available; never aborts.
    static std::unique_ptr<Window> Create(const WindowOptions& options, std::string* error = nullptr);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Drawable size in pixels (differs from the window size on high-DPI screens).
    glm::ivec2 Size() const;
    /// Window size in screen coordinates (the space of mouse events).
    glm::ivec2 WindowSize() const;
    /// Presents the back buffer.
    void Swap();
    /// Swap interval, as WindowOptions::vsync. Returns false when the driver refused it.
    bool SetVSync(int interval);
    /// Switches between desktop fullscreen and the windowed size.
    void ToggleFullscreen();
    bool IsFullscreen() const;
    void SetTitle(const std::string& title);
    /// Makes this window's context current on the calling thread.
    void MakeCurrent();
    /// SDL window id, to match window events.
    uint32_t Id() const;
    /// The SDL_Window*, for code that needs SDL directly (input, message boxes).
    void* NativeHandle() const;
    /// Samples per pixel of the default framebuffer actually obtained (0 = none).
    int MsaaSamples() const { return msaaSamples_; }
    /// Video driver in use, e.g. "x11", "wayland", "offscreen".
    std::string VideoDriver() const;
    /// Whether the context draws on the processor (Mesa's llvmpipe and the like), judged from
    /// the renderer's name.
    bool SoftwareRenderer() const;

private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    int msaaSamples_ = 0;
};

}  // namespace platform

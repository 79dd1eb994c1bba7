#pragma once
// The process's one OpenGL context and renderer: the desktop window, or an invisible surface for
// off-screen rendering (headless screenshots, tests, benchmarks). The render system draws through
// it and screen capture renders its pictures with it.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/core/Maths.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"

namespace platform {

class Sprite;

class RenderContext {
public:
    /// The open context, or null.
    static RenderContext* Current();

    /// Opens the visible window with its renderer. Returns null with the reason in `error` when no
    /// OpenGL 3.3 context can be had (no display, an old driver).
    static RenderContext* OpenWindow(const WindowOptions& options, std::string* error = nullptr);
    /// Opens an invisible Screen::width x Screen::height surface; SDL_VIDEODRIVER is set to
    /// "offscreen" unless the caller chose a driver. Returns null with the reason in `error`.
    static RenderContext* OpenOffscreen(std::string* error = nullptr);
    /// The current context, or an off-screen one opened now. A failure is remembered, so later
    /// calls return null at once; `error` then gets the reason.
    static RenderContext* Acquire(std::string* error = nullptr);
    /// Releases the renderer, then the window.
    static void Close();

    Window& window() { return *window_; }
    Renderer& renderer() { return *renderer_; }
    /// True for the invisible surface: frames are drawn but nobody sees them.
    bool offscreen() const { return offscreen_; }
    /// Drawable size in pixels; Screen::width/height follow it.
    glm::ivec2 TargetSize() const;
    /// Copies TargetSize into Screen::width/height.
    void UpdateScreenSize() const;

    /// The texture of a UI sprite, uploaded on first use. Textures of sprites no longer drawn
    /// are freed by ReleaseUnusedSprites.
    int SpriteTexture(const Sprite& sprite);
    /// Frees sprite textures not asked for in the last `frames` frames (downloaded pictures come
    /// and go; their textures must not pile up).
    void ReleaseUnusedSprites(int frames = 600);

    ~RenderContext();
    RenderContext(const RenderContext&) = delete;
    RenderContext& operator=(const RenderContext&) = delete;

private:
    RenderContext() = default;
    static RenderContext* Open(const WindowOptions& options, bool offscreen, std::string* error);

    struct SpriteTextureEntry {
        int texture = 0;
        uint64_t lastFrame = 0;
    };
    std::unique_ptr<Window> window_;
    std::unique_ptr<Renderer> renderer_;
    bool offscreen_ = false;
    std::unordered_map<uint64_t, SpriteTextureEntry> spriteTextures_;
    uint64_t frame_ = 0;
};

}  // namespace platform

/*
 * Keeps one window and renderer pair in a function-local static slot. The window, offscreen and
 * lazy entry points all go through Open, which closes the old pair, builds the window before the
 * renderer that needs its GL context, and fills the slot only when both work. Sprite textures are
 * cached on the context by sprite id and aged by a frame counter that ReleaseUnusedSprites
 * advances.
 */
#include "platform/render/RenderContext.h"

#include <cstdlib>
#include <vector>

#include "platform/core/Application.h"
#include "platform/render/Sprite.h"

namespace platform {

namespace {
std::unique_ptr<RenderContext>& Slot() {
    static std::unique_ptr<RenderContext> context;
    return context;
}
// Why the last off-screen attempt failed; empty when none failed.
std::string& AcquireError() {
    static std::string error;
    return error;
}
}  // namespace

RenderContext* RenderContext::Current() {
    return Slot().get();
}

RenderContext* RenderContext::Open(const WindowOptions& options, bool offscreen, std::string* error) {
    // Closing first means pointers from an earlier Open dangle from here on, and a failed Open
    // leaves no context at all.
    Close();
    std::unique_ptr<RenderContext> context(new RenderContext());
    context->window_ = Window::Create(options, error);
    if (!context->window_) return nullptr;
    context->renderer_ = std::make_unique<Renderer>();
    if (!context->renderer_->Init()) {
        if (error) *error = "the renderer cannot start in this OpenGL context (see the log)";
        context->renderer_.reset();
        return nullptr;
    }
    context->offscreen_ = offscreen;
    context->UpdateScreenSize();
    Slot() = std::move(context);
    // Forgetting the old failure lets Acquire try again once this context is closed.
    AcquireError().clear();
    return Slot().get();
}

RenderContext* RenderContext::OpenWindow(const WindowOptions& options, std::string* error) {
    return Open(options, false, error);
}

RenderContext* RenderContext::OpenOffscreen(std::string* error) {
    // An explicit choice (x11 under a virtual display) is honoured; otherwise no display is needed.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    WindowOptions options;
    options.title = "Railsite (off-screen)";
    options.width = Screen::width > 0 ? Screen::width : 1280;
    options.height = Screen::height > 0 ? Screen::height : 720;
    options.hidden = true;
    options.resizable = false;
    options.vsync = 0;
    // Pictures are multisampled by the renderer's own off-screen target.
    options.msaaSamples = 0;
    return Open(options, true, error);
}

RenderContext* RenderContext::Acquire(std::string* error) {
    if (Current()) return Current();
    if (AcquireError().empty()) {
        std::string reason;
        if (RenderContext* context = OpenOffscreen(&reason)) return context;
        // An empty string means "not failed yet", so a failure without a reason needs this text;
        // otherwise every call would retry.
        AcquireError() = reason.empty() ? "no OpenGL context" : reason;
    }
    if (error) *error = AcquireError();
    return nullptr;
}

void RenderContext::Close() {
    if (!Slot()) return;
    Slot().reset();
}

RenderContext::~RenderContext() {
    // The renderer's GL objects must go while their context still exists.
    if (window_) window_->MakeCurrent();
    renderer_.reset();
    window_.reset();
}

glm::ivec2 RenderContext::TargetSize() const {
    return window_->Size();
}

void RenderContext::UpdateScreenSize() const {
    const glm::ivec2 size = TargetSize();
    // A zero size keeps the last good values, so Screen never drops to zero here.
    if (size.x > 0 && size.y > 0) {
        Screen::width = size.x;
        Screen::height = size.y;
    }
}

int RenderContext::SpriteTexture(const Sprite& sprite) {
    auto it = spriteTextures_.find(sprite.id);
    if (it == spriteTextures_.end()) {
        // The id is cached whatever its value, so a sprite is uploaded once per entry.
        const int texture = renderer_->CreateTexture(sprite.width, sprite.height, sprite.rgba);
        it = spriteTextures_.emplace(sprite.id, SpriteTextureEntry{texture, frame_}).first;
    }
    it->second.lastFrame = frame_;
    return it->second.texture;
}

// Call once per frame, since each call is one tick of the clock. Sweeps run on every 60th tick:
// with frames = 600, a texture last used at tick 0 survives tick 600 (600 is not above 600) and
// goes at 660.
void RenderContext::ReleaseUnusedSprites(int frames) {
    ++frame_;
    if (frame_ % 60 != 0) return;
    for (auto it = spriteTextures_.begin(); it != spriteTextures_.end();) {
        if (frame_ - it->second.lastFrame > static_cast<uint64_t>(frames)) {
            if (it->second.texture) renderer_->ReleaseTexture(it->second.texture);
            it = spriteTextures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace platform

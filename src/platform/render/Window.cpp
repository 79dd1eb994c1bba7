/*
 * Opens an SDL window with an OpenGL context and keeps both until destruction. Create tries a list
 * of sample counts until one gives a window and a context, and may remake the window with
 * multisampling once it knows the renderer. It then checks the GL version, records the samples
 * obtained and sets the swap interval. A living Window holds one reference on SDL's video
 * subsystem, which the destructor gives back last.
 */
#include "platform/render/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <vector>

#include "platform/core/Debug.h"
#include "platform/render/GlProgram.h"

namespace platform {

namespace {

// SDL reads these attributes while it creates the window and the context, so they must be set
// before either. The reset clears what an earlier attempt left behind.
void SetContextAttributes(int msaaSamples) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, msaaSamples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, msaaSamples > 0 ? msaaSamples : 0);
}

void Fail(std::string* error, const std::string& message) {
    if (error) *error = message;
}

}  // namespace

std::unique_ptr<Window> Window::Create(const WindowOptions& options, std::string* error) {
    // The subsystem is reference-counted by SDL, so input and audio may init it too.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Fail(error, std::string("Window: video is not available: ") + SDL_GetError());
        return nullptr;
    }
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Width and height fall back separately: 0x600 becomes 1280x600.
    const int width = options.width > 0 ? options.width : 1280;
    const int height = options.height > 0 ? options.height : 720;

    // The constructor is private, which puts it out of reach of make_unique.
    std::unique_ptr<Window> window(new Window());
    // A multisampled pixel format is the first thing a driver refuses, so retry without it.
    std::string lastError;
    std::vector<int> attempts;
    // A request for 4 gives the attempts 4, 0; a request for 0 gives just 0; -1 also starts with
    // just 0, and that first window serves as the probe.
    if (options.msaaSamples > 0) attempts.push_back(options.msaaSamples);
    attempts.push_back(0);
    bool probing = options.msaaSamples < 0;
    // The size is read again on each pass, so attempts appended inside the loop are still reached.
    for (size_t i = 0; i < attempts.size() && !window->window_; ++i) {
        const int samples = attempts[i];
        SetContextAttributes(samples);
        SDL_Window* sdlWindow = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                                 SDL_WINDOWPOS_CENTERED, width, height, flags);
        if (!sdlWindow) {
            lastError = std::string("cannot create an OpenGL window: ") + SDL_GetError();
            continue;
        }
        SDL_GLContext context = SDL_GL_CreateContext(sdlWindow);
        if (!context) {
            lastError = std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError();
            SDL_DestroyWindow(sdlWindow);
            continue;
        }
        window->window_ = sdlWindow;
        window->context_ = context;
        window->msaaSamples_ = samples;
        // Left to us, multisampling is for graphics cards: the pixel format is fixed with the
        // window, so on a card the window is made again with it once the renderer is known.
        if (probing) {
            // Cleared at once, so the remade window is not probed in its turn.
            // SDL_GL_CreateContext has just made the new context current, so its renderer can be
            // asked about.
            probing = false;
            if (!window->SoftwareRenderer()) {
                SDL_GL_DeleteContext(context);
                SDL_DestroyWindow(sdlWindow);
                // The null lets the loop go on, and keeps the destructor from releasing the same
                // handles twice. With -1 on a graphics card the whole sequence is 0, 4, and then 0
                // again if 4 is refused.
                window->window_ = nullptr;
                window->context_ = nullptr;
                attempts.insert(attempts.end(), {4, 0});
            }
        }
    }
    if (!window->window_) {
        Fail(error, "Window: " + lastError);
        // The destructor gives the subsystem back only when window_ is set, so here it is done by
        // hand.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // epoxy gives the version as major * 10 + minor: 3.3 is 33, and 21 is reported as 2.1.
    if (epoxy_gl_version() < 33) {
        Fail(error, "Window: OpenGL 3.3 is required, the driver offers " +
                        std::to_string(epoxy_gl_version() / 10) + "." +
                        std::to_string(epoxy_gl_version() % 10));
        return nullptr;  // the destructor releases the context and the subsystem
    }
    // What the pixel format really has (a driver, or a tool in between, may give other than asked).
    int got = 0;
    // If the query fails, the count that was asked for stays.
    if (SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &got) == 0) window->msaaSamples_ = got;
    // A refused interval leaves a warning but does not fail Create.
    window->SetVSync(options.vsync);
    return window;
}

// The context goes before the window it draws to, and the subsystem after both.
Window::~Window() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

glm::ivec2 Window::Size() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

glm::ivec2 Window::WindowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

void Window::Swap() {
    SDL_GL_SwapWindow(window_);
}

bool Window::SetVSync(int interval) {
    if (SDL_GL_SetSwapInterval(interval) == 0) return true;
    // A refused adaptive interval is tried again as 1, and true then means plain vsync.
    if (interval < 0 && SDL_GL_SetSwapInterval(1) == 0) return true;
    Debug::LogWarning(std::string("Window: swap interval ") + std::to_string(interval) +
                      " is not supported: " + SDL_GetError());
    return false;
}

void Window::ToggleFullscreen() {
    const Uint32 target = IsFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (SDL_SetWindowFullscreen(window_, target) != 0)
        Debug::LogWarning(std::string("Window: cannot switch fullscreen: ") + SDL_GetError());
}

bool Window::IsFullscreen() const {
    // SDL's desktop flag contains the plain fullscreen bit, so this is true in either mode.
    return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void Window::SetTitle(const std::string& title) {
    SDL_SetWindowTitle(window_, title.c_str());
}

void Window::MakeCurrent() {
    SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
}

uint32_t Window::Id() const {
    return SDL_GetWindowID(window_);
}

void* Window::NativeHandle() const {
    return window_;
}

bool Window::SoftwareRenderer() const {
    // The qualifier is needed: without it the name would find this method, which would call itself
    // without end.
    return platform::SoftwareRenderer();
}

std::string Window::VideoDriver() const {
    const char* name = SDL_GetCurrentVideoDriver();
    // SDL returns null while no video driver is initialised, and a std::string must not be built
    // from null.
    return name ? name : "";
}

}  // namespace platform

/*
 * Draws the current view once more into an off-screen image and saves it as a PNG. The checks come
 * before the costly work: file name, GL context, target folder, then drawing and writing, and the
 * first step that fails ends the capture with false.
 */
#include "platform/render/ScreenCapture.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/render/RenderContext.h"
#include "platform/render/RenderSystem.h"

namespace platform {

bool ScreenCapture::CaptureScreenshot(const std::string& file, int superSize) {
    if (file.empty()) {
        Debug::LogError("ScreenCapture: no file name given");
        return false;
    }
    if (superSize < 1) superSize = 1;
    std::string why;
    RenderContext* context = RenderContext::Acquire(&why);
    if (!context) {
        Debug::LogError("ScreenCapture: '" + file + "' is not written: there is no OpenGL context (" + why +
                        ")");
        return false;
    }
    // GL calls go to the context that is current on this thread, so it has to be this one before
    // RenderToImage runs.
    context->window().MakeCurrent();
    // The picture shows what the window shows: the window's size (headless: Screen's), enlarged.
    const glm::ivec2 target =
        context->offscreen() ? glm::ivec2(Screen::width, Screen::height) : context->TargetSize();
    const int width = target.x * superSize, height = target.y * superSize;

    const std::filesystem::path path(file);
    if (path.has_parent_path()) {
        std::error_code ec;
        std::filesystem::create_directories(path.parent_path(), ec);
        if (ec) {
            Debug::LogError("ScreenCapture: cannot create the folder '" + path.parent_path().string() +
                            "': " + ec.message());
            return false;
        }
    }
    RenderFrame frame;
    RenderSystem::BuildFrame(frame, context);
    // Set after BuildFrame so that this value stands. At superSize 2 a 1280x720 window gives a
    // 2560x1440 picture, and the UI grows by the same factor of 2.
    frame.uiScale = static_cast<float>(superSize);
    std::vector<uint8_t> rgba;
    if (!context->renderer().RenderToImage(frame, width, height, rgba)) return false;
    return Renderer::WritePng(file, width, height, rgba);
}

}  // namespace platform

#pragma once
// An off-screen GL context and a renderer for tests; skips the test when no context can be had.
#include <gtest/gtest.h>

#include <cstdlib>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Maths.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"

namespace platform::rendertest {

struct Rgba8 {
    int r, g, b, a;
};

/// Reads pixel (x, y) of a top-to-bottom RGBA8 image.
inline Rgba8 PixelAt(const std::vector<uint8_t>& image, int width, int x, int y) {
    const size_t i = (static_cast<size_t>(y) * width + x) * 4;
    return {image[i], image[i + 1], image[i + 2], image[i + 3]};
}

inline Matrix4 Trs(const Vector3& position, const Quaternion& rotation = Quaternion(1, 0, 0, 0),
                   const Vector3& scale = Vector3(1)) {
    return glm::translate(Matrix4(1.0f), position) * glm::mat4_cast(rotation) *
           glm::scale(Matrix4(1.0f), scale);
}

inline MeshDraw Mesh(PrimitiveType type, const Matrix4& model, const Color& color) {
    MeshDraw draw;
    draw.primitive = type;
    draw.model = model;
    draw.color = color;
    return draw;
}

/// A camera at `position` looking at `target`.
inline CameraView LookAt(const Vector3& position, const Vector3& target, float fov = 60.0f) {
    CameraView camera;
    camera.position = position;
    camera.rotation = Quat::LookRotation(target - position);
    camera.fieldOfView = fov;
    return camera;
}

class GlRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        WindowOptions options;
        options.hidden = true;
        options.width = 320;
        options.height = 240;
        options.vsync = 0;
        std::string error;
        window_ = Window::Create(options, &error);
        if (!window_) GTEST_SKIP() << "no OpenGL context: " << error;
        renderer_ = std::make_unique<Renderer>();
        ASSERT_TRUE(renderer_->Init(Options()));
    }
    virtual RendererOptions Options() const { return {}; }

    std::vector<uint8_t> Draw(const RenderFrame& frame, int width, int height) {
        std::vector<uint8_t> image;
        EXPECT_TRUE(renderer_->RenderToImage(frame, width, height, image));
        return image;
    }

    // Declared first so it is destroyed last: the renderer needs the context while it goes.
    std::unique_ptr<Window> window_;
    std::unique_ptr<Renderer> renderer_;
};

}  // namespace platform::rendertest

#pragma once
// Building small UIs in code for the UI tests, and pointer gestures through the scripted input.
#include <string>

#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/TestApp.h"

namespace railsite::test {

/// A root canvas at the default 1280 x 720 reference resolution.
inline platform::GameObject* MakeCanvas(const std::string& name = "Canvas") {
    platform::GameObject* go = platform::GameObject::Create(name);
    go->AddComponent<platform::RectTransform>();
    go->AddComponent<platform::Canvas>();
    return go;
}

/// A rectangle anchored at its parent's centre, `position` and `size` in reference pixels.
inline platform::GameObject* MakeRect(const std::string& name, platform::GameObject* parent,
                                      platform::Vector2 position, platform::Vector2 size) {
    platform::GameObject* go = platform::GameObject::Create(name, parent->transform());
    auto* rt = go->AddComponent<platform::RectTransform>();
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return go;
}

/// MakeRect with an Image.
inline platform::GameObject* MakeImage(const std::string& name, platform::GameObject* parent,
                                       platform::Vector2 position, platform::Vector2 size) {
    platform::GameObject* go = MakeRect(name, parent, position, size);
    go->AddComponent<platform::Image>();
    return go;
}

/// Screen pixel of the centre of the canvas (1280 x 720 at the default screen) plus `offset`.
inline platform::Vector2 ScreenCentre(platform::Vector2 offset = {0, 0}) {
    return platform::Vector2(platform::Screen::width * 0.5f, platform::Screen::height * 0.5f) + offset;
}

/// Press at `at`, then release at `releaseAt` on the next frame.
inline void Click(TestApp& app, platform::Vector2 at, platform::Vector2 releaseAt) {
    app.input().pointer = at;
    app.input().buttons = 1;
    app.Frames(1);
    app.input().pointer = releaseAt;
    app.input().buttons = 0;
    app.Frames(1);
}
inline void Click(TestApp& app, platform::Vector2 at) {
    Click(app, at, at);
}

/// Puts the screen size back when a test changed it.
struct ScreenSizeGuard {
    int width = platform::Screen::width, height = platform::Screen::height;
    ~ScreenSizeGuard() {
        platform::Screen::width = width;
        platform::Screen::height = height;
    }
};

}  // namespace railsite::test

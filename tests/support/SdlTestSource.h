#pragma once
// The window's input source for tests that feed it SDL events: SDL's dummy video driver, a
// 1280x720 screen and an empty event queue.
#include <SDL2/SDL.h>

#include <cstdlib>
#include <memory>

#include "platform/core/Application.h"
#include "platform/input/SdlInputSource.h"

namespace railsite::test {

inline std::unique_ptr<platform::SdlInputSource> MakeSdlTestSource() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    platform::Screen::width = 1280;
    platform::Screen::height = 720;
    auto source = std::make_unique<platform::SdlInputSource>();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    return source;
}

}  // namespace railsite::test

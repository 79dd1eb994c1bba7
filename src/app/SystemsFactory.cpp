#include "app/SystemsFactory.h"

// -- includes: physics --
// -- includes: ui --
// -- includes: render --
// -- includes: audio --

namespace railsite {

std::vector<std::unique_ptr<platform::EngineSystem>> CreateSystems(bool physics, bool window) {
    std::vector<std::unique_ptr<platform::EngineSystem>> systems;
    // -- physics --
    // -- ui --
    // -- render --
    // -- audio --
    (void)physics;
    (void)window;
    return systems;
}

}  // namespace railsite

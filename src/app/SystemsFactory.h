#pragma once
// The engine systems a run needs (physics, rendering, UI events, audio), made in one place.
#include <memory>
#include <vector>

#include "platform/core/Engine.h"

namespace railsite {

std::vector<std::unique_ptr<platform::EngineSystem>> CreateSystems(bool physics, bool window);

}  // namespace railsite

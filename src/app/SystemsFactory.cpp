#include "app/SystemsFactory.h"

namespace railsite {

std::vector<std::unique_ptr<platform::EngineSystem>> CreateSystems(bool /*physics*/, bool /*window*/) {
    std::vector<std::unique_ptr<platform::EngineSystem>> systems;
    return systems;
}

}  // namespace railsite

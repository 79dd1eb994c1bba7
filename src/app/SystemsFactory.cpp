/*
 * Builds the engine's systems for one run and hands them over as an owning list. UI, audio, web
 * and ad network systems are made for each run, while physics and rendering depend on the two
 * flags.
 */
#include "app/SystemsFactory.h"

// -- includes: physics --
#include "platform/physics/PhysicsWorld.h"
// -- includes: ui --
#include "platform/ui/UISystem.h"
// -- includes: render --
#include "platform/render/RenderSystem.h"
// -- includes: audio --
#include "platform/audio/AudioSystem.h"
// -- includes: web --
#include "platform/web/WebSystem.h"
// -- includes: adnet --
#include "platform/adnet/AdNetworkSystem.h"

namespace railsite {

// With both flags false the list holds four systems, with both true six. The audio system is made
// either way and is told through its argument whether there is a window.
std::vector<std::unique_ptr<platform::EngineSystem>> CreateSystems(bool physics, bool window) {
    std::vector<std::unique_ptr<platform::EngineSystem>> systems;
    // -- physics --
    if (physics) systems.push_back(std::make_unique<platform::PhysicsWorld>());
    // -- ui --
    systems.push_back(std::make_unique<platform::UISystem>());
    // -- render --
    if (window) systems.push_back(std::make_unique<platform::RenderSystem>());
    // -- audio --
    systems.push_back(std::make_unique<platform::AudioSystem>(window));
    // -- web --
    systems.push_back(std::make_unique<platform::WebSystem>());
    // -- adnet --
    systems.push_back(std::make_unique<platform::AdNetworkSystem>());
    (void)physics;
    (void)window;
    // Ownership passes to the caller with the vector.
    return systems;
}

}  // namespace railsite

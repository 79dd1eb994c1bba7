#pragma once
// Shared pieces of the work-site tests: touching objects built in code, and a level controller whose
// task index counts the reports it receives.
#include <string>

#include "levelplay/GameplayScreensHandler.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "support/TestApp.h"

namespace railsite::test {

/// The controller fixture starts its task index here; the level's script has no such task, so every
/// report only moves the index on by one.
inline constexpr int kReportBase = -1000;

/// An object with a box collider and a tag, for handing to contact handlers.
inline platform::Collider& Toucher(TestApp& app, const std::string& name, const std::string& tag,
                                   platform::Transform* parent = nullptr) {
    platform::GameObject* go = app.Make(name, parent);
    go->tag = tag;
    return *go->AddComponent<platform::BoxCollider>();
}

/// Loads the site fixture: "GamePlaySceneHandler" with its controller, "RoughArea" holding the markers
/// "Marker 0" and "Marker 1", and "RailParent2".
inline GameplayScreensHandler& LoadSite(TestApp& app) {
    app.LoadScene(Fixture("worksite/site.json"));
    app.Frames(1);
    return *platform::GameObject::Find("GamePlaySceneHandler")->GetComponent<GameplayScreensHandler>();
}

/// TaskHandler calls the controller has received since the site loaded.
inline int Reports(const GameplayScreensHandler& controller) {
    return controller.task - kReportBase;
}

}  // namespace railsite::test

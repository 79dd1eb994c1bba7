#pragma once
// A gameplay scene built in code: the controller on "GamePlaySceneHandler" with every field it
// uses pointing at a named object, six machines with driving control and rigid bodies, and a main
// camera carrying the follow, orbit, smooth-follow and shake components.
#include <map>
#include <string>
#include <vector>

#include "cameras/DragMouseOrbit.h"
#include "levelplay/GameplayScreensHandler.h"
#include "platform/core/GameObject.h"
#include "platform/kit/CameraShake.h"
#include "platform/kit/FollowCamera.h"
#include "platform/kit/VehicleController.h"
#include "platform/physics/Rigidbody.h"
#include "support/TestApp.h"

namespace railsite::test {

/// Object names of the machines, by index.
inline const char* const kMachineNames[6] = {"RockBreaker", "Excavator", "RoadRoller",
                                             "Truck",       "Blading",   "Dumper"};

class LevelFixture {
public:
    struct Options {
        int selectedLevel = 0;  // stored under "SelectedLevel" before the controller wakes
        int totalLevels = 6;
        int unlockedLevels = 1;
        int machines = 6;   // length of Vehicles
        int levels = 6;     // length of Levels
        int markers = 4;    // children of RoughAreaObj
        bool start = true;  // wake the controller and run its first frame
    };

    explicit LevelFixture(TestApp& app) : LevelFixture(app, Options{}) {}
    LevelFixture(TestApp& app, const Options& options);

    /// Wakes the controller (fields as they are now) and runs one frame, which starts it.
    void Start();

    GameplayScreensHandler& handler() { return *handler_; }
    platform::GameObject* Obj(const std::string& name) const;
    bool Active(const std::string& name) const { return Obj(name)->activeSelf(); }
    platform::GameObject* Machine(int index) const { return machines_[index]; }
    platform::VehicleController* Control(int index) const;
    platform::Rigidbody* Body(int index) const;
    /// Index of the only machine whose driving control is on; -1 for none, -2 for several.
    int Driven() const;
    platform::GameObject* Camera() const { return camera_; }
    platform::FollowCamera* Follow() const;
    DragMouseOrbit* Orbit() const;
    platform::SmoothFollow* Smooth() const;
    platform::CameraShake* Shake() const;
    /// The task text currently written.
    std::string TaskText() const;

private:
    platform::GameObject* Add(const std::string& name, bool active, platform::Transform* parent = nullptr);

    TestApp& app_;
    platform::GameObject* handlerObject_ = nullptr;
    GameplayScreensHandler* handler_ = nullptr;
    std::vector<platform::GameObject*> machines_;
    platform::GameObject* camera_ = nullptr;
    std::map<std::string, platform::GameObject*> objects_;
};

}  // namespace railsite::test

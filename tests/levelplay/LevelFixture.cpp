/*
 * Builds a playable level around an inactive controller, so that a test can change its fields
 * before it wakes. The constructor first stores the level values, then creates the objects and
 * assigns them to the controller's fields, and finally calls Start unless the options turn that
 * off. Objects created through Add are also kept in a map by name, which Obj and Active read,
 * while the machines are kept by index for Control, Body and Driven. After the start, tests read
 * the outcome from these same objects.
 */
#include "levelplay/LevelFixture.h"

#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Text.h"

namespace railsite::test {

using namespace platform;

// Registers the object under its name for Obj. Names have to be unique: a second object with the
// same name takes over the map entry, although the first one still exists. The fixture keeps plain
// pointers and deletes nothing itself.
GameObject* LevelFixture::Add(const std::string& name, bool active, Transform* parent) {
    GameObject* go = app_.Make(name, parent);
    go->SetActive(active);
    objects_[name] = go;
    return go;
}

LevelFixture::LevelFixture(TestApp& app, const Options& options) : app_(app) {
    // Stored before the controller can wake, because it reads its level from here. Other keys are
    // left alone, so a test may set its own before building the fixture.
    PlayerPrefs::SetInt("SelectedLevel", options.selectedLevel);
    PlayerPrefs::SetInt("TotalLevels", options.totalLevels);
    PlayerPrefs::SetInt("UnlockedLevelsCount", options.unlockedLevels);

    // The controller's object stays inactive until the fields are in, so that it wakes on them.
    handlerObject_ = Add("GamePlaySceneHandler", false);
    handler_ = handlerObject_->AddComponent<GameplayScreensHandler>();
    GameplayScreensHandler& h = *handler_;

    // Screens start shown so that hiding them at start can be seen.
    h.PauseScreen = Add("PauseScreen", true);
    h.GCScreen = Add("GameCompleteScreen", true);
    h.GFScreen = Add("GameFailScreen", true);
    h.RandomCardScreen = Add("RandomCardScreen", false);

    // Names repeat after six, so machine 6 would be called "RockBreaker" again and Obj would
    // return the later of the two. Access by index still tells them apart.
    for (int i = 0; i < options.machines; ++i) {
        // The rail truck and the dumper wait hidden until their task shows them.
        GameObject* m = Add(kMachineNames[i % 6], i != 3 && i != 5);
        m->AddComponent<Rigidbody>();
        m->AddComponent<VehicleController>();
        // Only the excavator carries a camera pose. It is created without Add, so Obj does not
        // know it and it has to be reached through the machine's transform.
        if (i == 1) {
            GameObject* pose = app_.Make("MainCamPos", m->transform());
            pose->transform()->SetPosition(Vector3(10, 5, -3));
        }
        machines_.push_back(m);
        // Both lists grow together, so an index into Vehicles names the same machine in Control,
        // Body and Driven.
        h.Vehicles.push_back(m);
    }
    for (int i = 0; i < options.levels; ++i) h.Levels.push_back(Add("Level" + std::to_string(i), false));
    for (int i = 0; i < 2; ++i) h.RailwayTracks.push_back(Add("Track" + std::to_string(i), false));
    for (int i = 0; i < 2; ++i) h.ExplosionParticles.push_back(Add("Explosion" + std::to_string(i), false));

    h.CrusherObj = Add("CrusherObj", true);
    h.CrusherObj->AddComponent<CapsuleCollider>();
    h.ExcavatorHand = Add("ExcavatorHand", false);
    h.ExcavatorHook = Add("ExcavatorHook", false);
    // All of these begin hidden, so whichever is active later was switched on after the fixture
    // was built.
    for (const char* name : {"CrusherButton",
                             "BladerButton",
                             "TruckLiftButton",
                             "VehicleControlButton",
                             "TruckLifterControl",
                             "ExcavatorControl1",
                             "ExcavatorControl2",
                             "ExcavatorControlHook",
                             "ExcavatorControlButton",
                             "VehicleControlsObj",
                             "CrushControl",
                             "BladeerControl",
                             "LevelInfoTextObj",
                             "AreaRailsOne",
                             "AreaRailTwo",
                             "CharacterJoyStick",
                             "Character",
                             "ExplosionCollider",
                             "ExplodeButton",
                             "BombParent"}) {
        Add(name, false);
    }
    // Obj returns null for an unknown name, so a name misspelled here or in the list above leaves
    // the field empty without any error.
    h.CrusherButton = Obj("CrusherButton");
    h.BladerButton = Obj("BladerButton");
    h.TruckLiftButton = Obj("TruckLiftButton");
    h.VehicleControlButton = Obj("VehicleControlButton");
    h.TruckLifterControl = Obj("TruckLifterControl");
    h.ExcavatorControl1 = Obj("ExcavatorControl1");
    h.ExcavatorControl2 = Obj("ExcavatorControl2");
    h.ExcavatorControlHook = Obj("ExcavatorControlHook");
    h.ExcavatorControlButton = Obj("ExcavatorControlButton");
    h.VehicleControlsObj = Obj("VehicleControlsObj");
    h.CrushControl = Obj("CrushControl");
    h.BladeerControl = Obj("BladeerControl");
    h.LevelInfoTextObj = Obj("LevelInfoTextObj");
    h.LevelInfoText = Obj("LevelInfoTextObj")->AddComponent<Text>();
    h.AreaRailsOne = Obj("AreaRailsOne");
    h.AreaRailTwo = Obj("AreaRailTwo");
    h.CharacterJoyStick = Obj("CharacterJoyStick");
    h.Character = Obj("Character");
    h.ExplosionCollider = Obj("ExplosionCollider");
    h.ExplodeButton = Obj("ExplodeButton");
    h.BombParent = Obj("BombParent");
    h.BigRocksParent = Add("BigRocksParent", true);
    h.ExplosiveSite = Add("ExplosiveSite", true);
    // A pose away from the origin, tilted and turned, so that an object placed at the site can be
    // told from one left at its default pose.
    h.ExplosiveSite->transform()->SetPosition(Vector3(50, 10, 50));
    h.ExplosiveSite->transform()->SetRotation(Quat::Euler(30, 45, 0));

    // The markers' parent stays hidden, as in the scene until the roller's task shows it.
    h.RoughAreaObj = Add("RoughAreaObj", false);
    // Markers are reached as children of RoughAreaObj and are not registered for Obj. Their number
    // comes from the options.
    for (int i = 0; i < options.markers; ++i)
        app_.Make("Marker" + std::to_string(i), h.RoughAreaObj->transform());

    // This list starts shown and the next one starts hidden, each the opposite of what its field
    // name calls for, so that a switch can be seen.
    for (int i = 0; i < 2; ++i)
        h.deactivateExacavatorControls.push_back(Add("ExcavatorPanel" + std::to_string(i), true));
    for (int i = 0; i < 2; ++i)
        h.task1ActivateForlevel2.push_back(Add("DumperExtra" + std::to_string(i), false));

    camera_ = Add("Main Camera", true);
    // The tag allows the camera to be found without the field. Of its four components only
    // FollowCamera is left on, so a change of camera mode shows in the enabled flags.
    camera_->tag = "MainCamera";
    camera_->AddComponent<FollowCamera>();
    camera_->AddComponent<DragMouseOrbit>()->SetEnabled(false);
    camera_->AddComponent<SmoothFollow>()->SetEnabled(false);
    camera_->AddComponent<CameraShake>()->SetEnabled(false);
    h.MainCamera = camera_;
    // Not assigned to a controller field, so it has to be found by its name.
    Add("MainCamFollow", true);

    if (options.start) Start();
}

void LevelFixture::Start() {
    handlerObject_->SetActive(true);
    app_.Frames(1);
}

GameObject* LevelFixture::Obj(const std::string& name) const {
    auto it = objects_.find(name);
    // Active uses this result without a null check, so it may only be asked about names that were
    // added. With two levels, for instance, "Level4" is not among them.
    return it == objects_.end() ? nullptr : it->second;
}

VehicleController* LevelFixture::Control(int index) const {
    // The index is not checked here or in Body; it must be below the number of machines in the
    // options.
    return machines_[index]->GetComponent<VehicleController>();
}
Rigidbody* LevelFixture::Body(int index) const {
    return machines_[index]->GetComponent<Rigidbody>();
}

int LevelFixture::Driven() const {
    int driven = -1;
    for (int i = 0; i < static_cast<int>(machines_.size()); ++i) {
        if (!Control(i)->canControl) continue;
        // The first driven machine stores its index and any further one turns the result into -2,
        // which then stays. With machines 1 and 4 on, the value goes from -1 to 1 to -2.
        driven = driven == -1 ? i : -2;
    }
    return driven;
}

FollowCamera* LevelFixture::Follow() const {
    return camera_->GetComponent<FollowCamera>();
}
DragMouseOrbit* LevelFixture::Orbit() const {
    return camera_->GetComponent<DragMouseOrbit>();
}
SmoothFollow* LevelFixture::Smooth() const {
    return camera_->GetComponent<SmoothFollow>();
}
CameraShake* LevelFixture::Shake() const {
    return camera_->GetComponent<CameraShake>();
}

std::string LevelFixture::TaskText() const {
    // An unset text field gives an empty string, so tests can compare the result without checking
    // the field first.
    return handler_->LevelInfoText ? handler_->LevelInfoText->text : "";
}

}  // namespace railsite::test

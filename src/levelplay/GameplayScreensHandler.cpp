// Sections: field table | lookups | start-up and per-frame check | screens and outcomes |
// task script | task handler | machine modes | cameras | explosives.
#include "levelplay/GameplayScreensHandler.h"

#include <string>

#include "ads/AdInitializer.h"
#include "cameras/DragMouseOrbit.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Debug.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeInfo.h"
#include "platform/kit/CameraShake.h"
#include "platform/kit/FollowCamera.h"
#include "platform/kit/VehicleController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "shell/TULKApplication.h"

namespace railsite {

using namespace platform;

namespace {

// Game speed while a screen is up. At 0.01 one game second lasts 100 real ones, so play all but
// stands still without a true stop. ResumeButtonPressed, RestartButtonPressed and
// HomeButtonPressed set it back to 1.
constexpr float kScreenTimeScale = 0.01f;

void Error(const std::string& text) {
    Debug::LogError("GameplayScreensHandler: " + text);
}

std::string Quoted(const GameObject& object) {
    return "'" + object.name + "'";
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Field table

void GameplayScreensHandler::Reflect(TypeBuilder<GameplayScreensHandler>& b) {
    using H = GameplayScreensHandler;
    // The quoted names mirror the members one to one. Mind the pairs that look alike: LevelCheck
    // is the level being played, levelCheck the hand-picked one that Awake copies into it when
    // selectLevelByChoice is set. In the same way Start copies taskNo into task when
    // selectTaskByChoice is set.
    b.Field("PauseScreen", &H::PauseScreen)
        .Field("GCScreen", &H::GCScreen)
        .Field("GFScreen", &H::GFScreen)
        .Field("RandomCardScreen", &H::RandomCardScreen)
        .Field("Vehicles", &H::Vehicles)
        .Field("Levels", &H::Levels)
        .Field("Rocks", &H::Rocks)
        .Field("smallRocks", &H::smallRocks)
        .Field("RailwayTracks", &H::RailwayTracks)
        .Field("ExplosionParticles", &H::ExplosionParticles)
        .Field("CrusherObj", &H::CrusherObj)
        .Field("ExcavatorHand", &H::ExcavatorHand)
        .Field("ExcavatorHook", &H::ExcavatorHook)
        .Field("Blader1", &H::Blader1)
        .Field("Blader2", &H::Blader2)
        .Field("CrusherButton", &H::CrusherButton)
        .Field("BladerButton", &H::BladerButton)
        .Field("LifterButton", &H::LifterButton)
        .Field("TruckLiftButton", &H::TruckLiftButton)
        .Field("VehicleControlButton", &H::VehicleControlButton)
        .Field("TruckLifterControl", &H::TruckLifterControl)
        .Field("ExcavatorControl1", &H::ExcavatorControl1)
        .Field("ExcavatorControl2", &H::ExcavatorControl2)
        .Field("ExcavatorControlHook", &H::ExcavatorControlHook)
        .Field("ExcavatorControlButton", &H::ExcavatorControlButton)
        .Field("VehicleControlsObj", &H::VehicleControlsObj)
        .Field("CrushControl", &H::CrushControl)
        .Field("BladeerControl", &H::BladeerControl)
        .Field("ExcavatorPosition", &H::ExcavatorPosition)
        .Field("CurrentVehicle", &H::CurrentVehicle)
        .Field("MainCamera", &H::MainCamera)
        .Field("LevelInfoText", &H::LevelInfoText)
        .Field("LevelInfoTextObj", &H::LevelInfoTextObj)
        .Field("AreaRailsOne", &H::AreaRailsOne)
        .Field("AreaRailTwo", &H::AreaRailTwo)
        .Field("CharacterJoyStick", &H::CharacterJoyStick)
        .Field("Character", &H::Character)
        .Field("ExplosionCollider", &H::ExplosionCollider)
        .Field("ExplodeButton", &H::ExplodeButton)
        .Field("ExplosiveSite", &H::ExplosiveSite)
        .Field("RoughAreaObj", &H::RoughAreaObj)
        .Field("BigRocksParent", &H::BigRocksParent)
        .Field("BombParent", &H::BombParent)
        .Field("Magnitude", &H::Magnitude)
        .Field("Roughness", &H::Roughness)
        .Field("FadeOutTime", &H::FadeOutTime)
        .Field("LevelCheck", &H::LevelCheck)
        .Field("currentTask", &H::currentTask)
        .Field("BombDropCount", &H::BombDropCount)
        .Field("MarkersConfirm", &H::MarkersConfirm)
        .Field("FollowCam", &H::FollowCam)
        .Field("AimCam", &H::AimCam)
        .Field("GiveCardOnLevelComplete", &H::GiveCardOnLevelComplete)
        .Field("selectTaskByChoice", &H::selectTaskByChoice)
        .Field("taskNo", &H::taskNo)
        .Field("selectLevelByChoice", &H::selectLevelByChoice)
        .Field("levelCheck", &H::levelCheck)
        .Field("deleteAllPlayerPrefs", &H::deleteAllPlayerPrefs)
        .Field("deactivateExacavatorControls", &H::deactivateExacavatorControls)
        .Field("task1ActivateForlevel2", &H::task1ActivateForlevel2)
        .Field("task", &H::task)
        .Field("countInfo", &H::countInfo);

    // Invoke is handed method names as strings, here TaskHandler and DeActiveText, so renaming
    // either method means changing its entry in this table and those strings together.
    b.Method("PauseButtonPressed", &H::PauseButtonPressed)
        .Method("ResumeButtonPressed", &H::ResumeButtonPressed)
        .Method("RestartButtonPressed", &H::RestartButtonPressed)
        .Method("HomeButtonPressed", &H::HomeButtonPressed)
        .Method("NextLevelButtonPressed", &H::NextLevelButtonPressed)
        .Method("LevelDidCompletedNonStatic", &H::LevelDidCompletedNonStatic)
        .Method("GiftDidGivenNonStatic", &H::GiftDidGivenNonStatic)
        .Method("LevelDidFailedNonStatic", &H::LevelDidFailedNonStatic)
        .Method("TaskChecker", &H::TaskChecker)
        .Method("TaskHandler", &H::TaskHandler)
        .Method("VehicleHandler", &H::VehicleHandler)
        .Method("CarControlDeActive", &H::CarControlDeActive)
        .Method("DeActiveText", &H::DeActiveText)
        .Method("ShowInfo", &H::ShowInfo)
        .Method("CrushOn", &H::CrushOn)
        .Method("BladerControlling", &H::BladerControlling)
        .Method("LifterControlling", &H::LifterControlling)
        .Method("TruckBackControl", &H::TruckBackControl)
        .Method("ExcavatorControlling", &H::ExcavatorControlling)
        .Method("VehicleControlling", &H::VehicleControlling)
        .Method("CrusherControlOn", &H::CrusherControlOn)
        .Method("CrusherControlOff", &H::CrusherControlOff)
        .Method("BladerOn", &H::BladerOn)
        .Method("BladerOff", &H::BladerOff)
        .Method("OrbitCamOn", &H::OrbitCamOn)
        .Method("OrbitCamOff", &H::OrbitCamOff)
        .Method("CameraChange", &H::CameraChange)
        .Method("FollowCamFunction", &H::FollowCamFunction)
        .Method("AimCamFuncion", &H::AimCamFuncion)
        .Method("ActiveFollowCam", &H::ActiveFollowCam)
        .Method("PickBomb", &H::PickBomb)
        .Method("DropBomb", &H::DropBomb)
        .Method("ExplosionButton", &H::ExplosionButton)
        .Method("ParticlesRock", &H::ParticlesRock)
        .Method("ParticlesCutter", &H::ParticlesCutter);
}

// Puts the shared flags and the marker count back to idle. With Instance emptied,
// LevelDidCompleted, ShowLevelCompleteScreen and LevelDidFailed show no screen and report the
// absent controller until Start registers one again. Progress within a level, such as task and
// BombDropCount, is not touched.
void GameplayScreensHandler::ResetClassState() {
    CrusherRotate = false;
    BladerRotate = false;
    ObitCamCheck = false;
    Pick = false;
    Drop = false;
    countMarkers = 0;
    Instance.Reset();
}

// ---------------------------------------------------------------------------------------------
// Lookups. Scene data may lack what a step needs; the step is then skipped with one error line
// instead of taking the whole script down.

GameObject* GameplayScreensHandler::Machine(int index, const char* step) {
    // With 5 entries, indexes 0 to 4 pass and 5 is reported. An empty slot is reported further
    // down, so a null result comes back with its error already logged and callers only have to
    // test for it. The step text lands in front of the word "skipped", so it should be a phrase
    // such as "hiding the blade".
    if (index < 0 || index >= static_cast<int>(Vehicles.size())) {
        Error("Vehicles has no machine " + std::to_string(index) + " (" + std::to_string(Vehicles.size()) +
              " entries); " + step + " skipped");
        return nullptr;
    }
    GameObject* machine = Vehicles[index].Get();
    if (!machine) Error("Vehicles[" + std::to_string(index) + "] is not set; " + step + " skipped");
    return machine;
}

VehicleController* GameplayScreensHandler::DrivingControl(int index, const char* step) {
    GameObject* machine = Machine(index, step);
    // Machine has already logged the reason, so no second line is written here.
    if (!machine) return nullptr;
    auto* control = machine->GetComponent<VehicleController>();
    if (!control) {
        Error("machine " + std::to_string(index) + " " + Quoted(*machine) + " has no VehicleController; " +
              step + " skipped");
    }
    return control;
}

namespace {

// T does the search, while component is only its name for the log, so the callers below must keep
// the two in step. Null means that the camera object or the part on it is absent, and the error
// has then been logged.
template <class T>
T* CameraPart(const Ref<GameObject>& camera, const char* component, const char* step) {
    GameObject* object = camera.Get();
    if (!object) {
        Error(std::string("MainCamera is not set; ") + step + " skipped");
        return nullptr;
    }
    T* part = object->GetComponent<T>();
    if (!part) Error("MainCamera " + Quoted(*object) + " has no " + component + "; " + step + " skipped");
    return part;
}

}  // namespace

FollowCamera* GameplayScreensHandler::FindFollowCamera(const char* step) {
    return CameraPart<platform::FollowCamera>(MainCamera, "FollowCamera", step);
}

DragMouseOrbit* GameplayScreensHandler::FindOrbitCamera(const char* step) {
    return CameraPart<DragMouseOrbit>(MainCamera, "DragMouseOrbit", step);
}

SmoothFollow* GameplayScreensHandler::FindSmoothFollow(const char* step) {
    return CameraPart<SmoothFollow>(MainCamera, "SmoothFollow", step);
}

CameraShake* GameplayScreensHandler::FindCameraShake(const char* step) {
    return CameraPart<CameraShake>(MainCamera, "CameraShake", step);
}

void GameplayScreensHandler::SetDriving(int index, bool on) {
    // The phrase passed along tells in the log whether switching on or switching off was skipped.
    if (auto* control = DrivingControl(index, on ? "driving control on" : "driving control off")) {
        control->SetCanControl(on);
    }
}

void GameplayScreensHandler::Show(const ObjectRef& object, bool active, const char* field) {
    // The field name only feeds the error line. A reference left unset costs this one change, and
    // the steps after it in the caller still run.
    if (GameObject* go = object.Get()) {
        go->SetActive(active);
    } else {
        Error(std::string(field) + " is not set; " + (active ? "showing" : "hiding") + " it skipped");
    }
}

void GameplayScreensHandler::HoldMachine(int index, bool hold) {
    const char* step = hold ? "holding the machine" : "releasing the machine";
    GameObject* machine = Machine(index, step);
    if (!machine) return;
    // A kinematic body is not moved by forces or gravity, so the machine stands still while its
    // tool is worked. The work modes call this with true and VehicleControlling with false; both
    // must name the same index, or the machine stays pinned.
    if (auto* body = machine->GetComponent<Rigidbody>()) {
        body->SetIsKinematic(hold);
    } else {
        Error("machine " + std::to_string(index) + " " + Quoted(*machine) + " has no Rigidbody; " + step +
              " skipped");
    }
}

// ---------------------------------------------------------------------------------------------
// Start-up and the per-frame check

void GameplayScreensHandler::Awake() {
    // Has to come before the wipe below. With SelectedLevel stored as 3 and deleteAllPlayerPrefs
    // on, this run still plays level 3, while the log line at the end of Awake reads the key after
    // it has been deleted.
    LevelCheck = selectLevelByChoice ? levelCheck : PlayerPrefs::GetInt("SelectedLevel");
    if (deleteAllPlayerPrefs) PlayerPrefs::DeleteAll();

    // An index outside Levels only costs the scenery, and LevelCheck keeps its value. The task
    // script has its own limit of 0 to 5, so with 8 entries in Levels, index 6 shows scenery but
    // sets up no task.
    if (LevelCheck < 0 || LevelCheck >= static_cast<int>(Levels.size())) {
        Error("Levels has no entry for level index " + std::to_string(LevelCheck) + " (" +
              std::to_string(Levels.size()) + " entries); no scenery shown");
    } else if (GameObject* level = Levels[LevelCheck].Get()) {
        level->SetActive(true);
    } else {
        Error("Levels[" + std::to_string(LevelCheck) + "] is not set; no scenery shown");
    }

    // The listed machines begin undriven, so that VehicleHandler, called from Start, only has to
    // switch on the one its task needs.
    CarControlDeActive();
    Debug::Log("Level: " + std::to_string(PlayerPrefs::GetInt("SelectedLevel")));
}

void GameplayScreensHandler::Start() {
    // Until this line has run, the outcome calls that go through Instance find no controller and
    // show no screen.
    Instance = this;
    // The searches come before the hiding because Find looks for active objects, as the error
    // texts about these screens say. A screen that is already hidden in the scene must therefore
    // be set by reference.
    if (!PauseScreen) PauseScreen = GameObject::Find("PauseScreen");
    if (!GCScreen) GCScreen = GameObject::Find("GameCompleteScreen");
    if (!GFScreen) GFScreen = GameObject::Find("GameFailScreen");
    if (GCScreen) GCScreen->SetActive(false);
    if (PauseScreen) PauseScreen->SetActive(false);
    if (GFScreen) GFScreen->SetActive(false);

    // Starting at a later task runs only that task's block. With taskNo 2 on level 0 the explosion
    // collider and its text appear, but the character and the BombParent objects that task 1
    // brings out do not.
    task = selectTaskByChoice ? taskNo : 0;
    VehicleHandler();
}

void GameplayScreensHandler::Update() {
    TaskChecker();
}

void GameplayScreensHandler::TaskChecker() {
    Transform* area = RoughAreaObj ? RoughAreaObj->transform() : nullptr;
    if (!area) {
        // Runs every frame: say it once, not sixty times a second.
        if (!roughAreaReported_) Error("RoughAreaObj is not set; the marker check is off");
        roughAreaReported_ = true;
        return;
    }
    // The count is read again on every pass, as a reporter may change the markers meanwhile.
    for (int i = 0; i < area->childCount(); ++i) {
        // A marker still showing stops the pass before the count is compared for it. An active
        // first child is therefore enough to hold the task open, however high the count is.
        if (area->GetChild(i)->gameObject()->activeInHierarchy()) break;
        // Equality on purpose: an overshooting count must never end the task.
        if (countMarkers == area->childCount()) {
            // Zeroing the count right after scheduling keeps it to one call. With 4 children and a
            // count of 4, the first inactive child passes the test; the children after it and the
            // following frames then compare 0 with 4, until new markers have been counted.
            Invoke("TaskHandler", 0.5f);
            countMarkers = 0;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Screens and outcomes

void GameplayScreensHandler::PauseButtonPressed() {
    // Time is slowed before the screen is tested, so play slows down even when there is no pause
    // screen to show. The activeSelf test further down ends a second press there, without asking
    // for another ad.
    Time::timeScale = kScreenTimeScale;
    if (!PauseScreen) {
        Error("PauseScreen is not set and no active object 'PauseScreen' was found; pause screen not shown");
        return;
    }
    if (PauseScreen->activeSelf()) return;
    PauseScreen->SetActive(true);
    AdInitializer::ShowGamePausedAdd();
}

void GameplayScreensHandler::ResumeButtonPressed() {
    // Stands outside the screen test, so normal speed returns even if the pause screen was not
    // shown.
    Time::timeScale = 1.0f;
    if (PauseScreen && PauseScreen->activeSelf()) PauseScreen->SetActive(false);
}

void GameplayScreensHandler::RestartButtonPressed() {
    // The time scale is global and belongs to no level. It is put back before loading, so the new
    // run does not depend on which screen had slowed the game.
    Time::timeScale = 1.0f;
    TULKApplication::LoadLevel("Gameplay");
}

void GameplayScreensHandler::HomeButtonPressed() {
    Time::timeScale = 1.0f;
    TULKApplication::LoadLevel("LevelSelection");
    AdInitializer::ShowBackToMainMenuScreenAdd();
}

void GameplayScreensHandler::NextLevelButtonPressed() {
    const int selected = PlayerPrefs::GetInt("SelectedLevel");
    const int total = PlayerPrefs::GetInt("TotalLevels");
    // SelectedLevel counts from 0. With TotalLevels at 6, level 4 moves on to 5, while on level 5
    // the test 5 < 5 fails and the last level is loaded again. The new value has to be stored
    // before the reload, as Awake reads it to choose the level.
    if (selected < total - 1) {
        PlayerPrefs::SetInt("SelectedLevel", selected + 1);
        Debug::Log("SelectedLevel: " + std::to_string(PlayerPrefs::GetInt("SelectedLevel")));
    }
    RestartButtonPressed();
}

// Slows the game, then opens either the gift card or the complete screen. On the card path no
// unlock has been stored yet; that happens in ShowLevelCompleteScreen, once the gift has been
// given.
void GameplayScreensHandler::LevelDidCompleted() {
    Time::timeScale = kScreenTimeScale;
    GameplayScreensHandler* self = Instance.Get();
    if (!self) {
        Error("no running controller; level completion skipped");
        return;
    }
    if (self->GiveCardOnLevelComplete) {
        // The complete screen waits for the gift: GiftDidGivenNonStatic opens it.
        self->Show(self->RandomCardScreen, true, "RandomCardScreen");
        return;
    }
    ShowLevelCompleteScreen();
}

void GameplayScreensHandler::LevelDidCompletedNonStatic() {
    LevelDidCompleted();
}

void GameplayScreensHandler::ShowLevelCompleteScreen() {
    GameplayScreensHandler* self = Instance.Get();
    if (!self) {
        Error("no running controller; complete screen skipped");
        return;
    }
    // A second request must neither unlock again nor ask for a second ad.
    if (self->GCScreen && self->GCScreen->activeSelf()) return;

    // The unlocked value is a count while the selected one is an index, hence the + 1 below. With
    // 3 of 6 unlocked, finishing index 2 gives 3 == 3 and stores 4, and replaying index 1 gives 2
    // and stores nothing. Finishing index 5 with 6 unlocked fails 6 < 6, so the count stays at 6.
    const int unlocked = PlayerPrefs::GetInt("UnlockedLevelsCount");
    const int selected = PlayerPrefs::GetInt("SelectedLevel");
    const int total = PlayerPrefs::GetInt("TotalLevels");
    Debug::Log("level selected on complete: " + std::to_string(PlayerPrefs::GetInt("SelectedLevel")));
    Debug::Log("TotalLevels on complete: " + std::to_string(PlayerPrefs::GetInt("TotalLevels")));
    Debug::Log("UnlockedLevelsCount on complete: " +
               std::to_string(PlayerPrefs::GetInt("UnlockedLevelsCount")));
    // Only the highest unlocked level opens the next one, and never past the last.
    if (selected + 1 == unlocked && selected + 1 < total) {
        PlayerPrefs::SetInt("UnlockedLevelsCount", unlocked + 1);
    }

    // The unlock has been stored by now, so an absent screen costs the player no progress. A
    // repeated call does not unlock again either: once 3 has become 4, index 2 no longer matches
    // the count.
    if (!self->GCScreen) {
        Error(
            "GCScreen is not set and no active object 'GameCompleteScreen' was found; complete screen not "
            "shown");
        return;
    }
    self->GCScreen->SetActive(true);
    AdInitializer::ShowGameCompleteScreenAdd();
}

void GameplayScreensHandler::GiftDidGivenNonStatic() {
    Debug::Log("Gift Did Given Non Static");
    Show(RandomCardScreen, false, "RandomCardScreen");
    // Goes straight to the complete screen. Calling LevelDidCompleted again would find
    // GiveCardOnLevelComplete still set and bring the card back.
    ShowLevelCompleteScreen();
}

void GameplayScreensHandler::LevelDidFailed() {
    GameplayScreensHandler* self = Instance.Get();
    if (!self) {
        Error("no running controller; fail screen skipped");
        return;
    }
    // Here the screen is tested before time is slowed, the other way round from completion, so a
    // scene without a fail screen plays on at its current speed. The activeSelf test keeps a
    // repeated failure from asking for another ad.
    if (!self->GFScreen) {
        Error("GFScreen is not set and no active object 'GameFailScreen' was found; fail screen not shown");
        return;
    }
    if (self->GFScreen->activeSelf()) return;
    self->GFScreen->SetActive(true);
    Time::timeScale = kScreenTimeScale;
    AdInitializer::ShowGameFaillScreenAdd();
}

void GameplayScreensHandler::LevelDidFailedNonStatic() {
    LevelDidFailed();
}

// ---------------------------------------------------------------------------------------------
// Task script: recurring steps

void GameplayScreensHandler::SetOrbitTarget(GameObject* machine, const char* step) {
    auto* orbit = FindOrbitCamera(step);
    if (!orbit) return;
    // Without a machine the old target stays, but the orbit camera is still switched off below.
    if (machine) orbit->target = machine->transform();
    // Each task starts in the follow view's place; the camera button brings the orbit back.
    orbit->SetEnabled(false);
}

void GameplayScreensHandler::FollowMachine(int cameraMachine, int drivenMachine, bool on) {
    // The two indexes differ when a task hands over from one machine to another. FollowMachine(2,
    // 4, false) points both cameras at the road roller while taking driving away from the blade,
    // and the caller then enables machine 2 itself.
    GameObject* machine = Machine(cameraMachine, "camera target");
    if (machine) {
        if (auto* follow = FindFollowCamera("follow camera target")) follow->SetTarget(machine);
    }
    SetOrbitTarget(machine, "orbit camera target");
    SetDriving(drivenMachine, on);
}

void GameplayScreensHandler::ResetCameraToExcavator() {
    // Callers run this before FollowMachine, which sets the target again; the other way round the
    // follow camera would be left without one. The target is cleared even if the excavator or its
    // child turns out to be absent.
    if (auto* follow = FindFollowCamera("clearing the follow camera's target")) follow->target.Reset();
    GameObject* excavator = Machine(1, "moving the camera to the excavator");
    if (!excavator) return;
    Transform* pose = excavator->transform()->Find("MainCamPos");
    if (!pose) {
        Error("machine 1 " + Quoted(*excavator) + " has no child 'MainCamPos'; moving the camera skipped");
        return;
    }
    if (!MainCamera) {
        Error("MainCamera is not set; moving the camera skipped");
        return;
    }
    // Only the position is taken from MainCamPos; the rotation is not set here.
    MainCamera->transform()->SetPosition(pose->position());
}

void GameplayScreensHandler::SetLevelText(const std::string& text) {
    if (Text* label = LevelInfoText.Get()) {
        label->SetText(text);
    } else {
        Error("LevelInfoText is not set; task text '" + text + "' not written");
    }
}

void GameplayScreensHandler::ShowTaskText(const std::string& text, float seconds) {
    // The text is written first, so the panel opens with the new wording already in it.
    // DeActiveText hides the panel again after the given seconds.
    SetLevelText(text);
    Show(LevelInfoTextObj, true, "LevelInfoTextObj");
    // Never cancelled: an earlier pending hide may take a newer text down early.
    Invoke("DeActiveText", seconds);
}

void GameplayScreensHandler::SetCurrentVehicle(int index) {
    // An absent machine stores null here, and VehicleControlling then reports it and leaves the
    // controls as they are. The name of the object stored here is what picks the branch there.
    CurrentVehicle = Machine(index, "current vehicle");
}

void GameplayScreensHandler::SetExcavatorControls(bool hand, bool hook) {
    // The two flags choose the tool on the arm: level 2 passes hand, levels 3 and 4 pass hook. The
    // rest is common to them: the truck's lift controls are put away and the driving controls come
    // up, so the task opens in driving mode with ExcavatorControlButton as the way into arm work.
    SetCurrentVehicle(1);
    Show(ExcavatorHand, hand, "ExcavatorHand");
    Show(ExcavatorHook, hook, "ExcavatorHook");
    Show(TruckLifterControl, false, "TruckLifterControl");
    Show(VehicleControlButton, false, "VehicleControlButton");
    Show(VehicleControlsObj, true, "VehicleControlsObj");
    Show(TruckLiftButton, false, "TruckLiftButton");
    Show(ExcavatorControlButton, true, "ExcavatorControlButton");
}

void GameplayScreensHandler::SetRoadRollerControls() {
    // While this object is hidden its children count as inactive in the hierarchy. Showing it lets
    // the visible ones hold back TaskChecker, which walks through the same children to find out
    // whether the levelling is done.
    Show(RoughAreaObj, true, "RoughAreaObj");
    Show(BladerButton, false, "BladerButton");
    Show(VehicleControlButton, false, "VehicleControlButton");
    Show(VehicleControlsObj, true, "VehicleControlsObj");
    SetCurrentVehicle(2);
    Show(BladerButton, false, "BladerButton");
    Show(BladeerControl, false, "BladeerControl");
}

void GameplayScreensHandler::HideExcavatorControls() {
    // An empty slot is reported with its index, and the remaining objects are still hidden.
    for (size_t i = 0; i < deactivateExacavatorControls.size(); ++i) {
        if (GameObject* go = deactivateExacavatorControls[i].Get()) {
            go->SetActive(false);
        } else {
            Error("deactivateExacavatorControls[" + std::to_string(i) + "] is not set; hiding it skipped");
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Task script: one block per level and task

void GameplayScreensHandler::VehicleHandler() {
    // Called from Start and from Advance to set up the current task. The machine indexes depend on
    // the order of Vehicles: 0 drill vehicle, 1 excavator, 2 road roller, 3 rail truck, 4 blade, 5
    // dumper. Reordering that list breaks the blocks below. TaskHandler holds the number of tasks
    // per level separately, so adding a block here also means raising the limit there.
    if (LevelCheck < 0 || LevelCheck > 5) return;

    if (LevelCheck == 0) {
        if (task == 0) {
            FollowMachine(0, 0, true);
            Show(CrusherButton, true, "CrusherButton");
            SetCurrentVehicle(0);
            ShowTaskText("Crush The Stones With Crusher", 3.0f);
        }
        if (task == 1) {
            // The player goes on foot from here, so SmoothFollow takes over the camera. The follow
            // and orbit cameras were aimed at the drill vehicle, which is hidden below, and are
            // switched off so that they do not compete for the same camera.
            if (auto* follow = FindFollowCamera("disabling the follow camera")) follow->SetEnabled(false);
            if (auto* smooth = FindSmoothFollow("enabling the smooth-follow camera"))
                smooth->SetEnabled(true);
            if (auto* orbit = FindOrbitCamera("disabling the orbit camera")) orbit->SetEnabled(false);
            SetDriving(0, false);
            Show(VehicleControlsObj, false, "VehicleControlsObj");
            Show(VehicleControlButton, false, "VehicleControlButton");
            Show(CrusherButton, false, "CrusherButton");
            Show(CrushControl, false, "CrushControl");
            if (GameObject* drill = Machine(0, "hiding the drill vehicle")) drill->SetActive(false);
            Show(Character, true, "Character");
            Show(CharacterJoyStick, true, "CharacterJoyStick");
            Show(BombParent, true, "BombParent");
            ShowTaskText("Plot Mines on Target to Destroy Big Rocks", 4.0f);
        }
        if (task == 2) {
            // Adds to what task 1 left standing: the character, the joystick and the smooth-follow
            // camera are not set up again here.
            Show(ExplosionCollider, true, "ExplosionCollider");
            ShowTaskText("Get Away From Big Rocks Explode From a Distance", 3.0f);
        }
    } else if (LevelCheck == 1) {
        if (task == 0) {
            FollowMachine(4, 4, true);
            Show(BladerButton, true, "BladerButton");
            SetCurrentVehicle(4);
            ShowTaskText("Use Blader to Destroy Medium Sized Rocks", 3.0f);
        }
        if (task == 1) {
            // FollowMachine switches driving for a single machine. It is used up here on taking
            // machine 4 away from the player, so machine 2 is enabled by the next line.
            FollowMachine(2, 4, false);
            SetDriving(2, true);
            SetRoadRollerControls();
            if (GameObject* blade = Machine(4, "hiding the blade")) blade->SetActive(false);
            ShowTaskText("Use Road Roller to Level the Area", 3.0f);
        }
    } else if (LevelCheck == 2) {
        if (task == 0) {
            ResetCameraToExcavator();
            FollowMachine(1, 1, true);
            SetExcavatorControls(true, false);
            ShowTaskText("Fill the Dumper with Gravel", 3.0f);
        }
        if (task == 1) {
            GameObject* dumper = Machine(5, "showing the dumper");
            if (dumper) dumper->SetActive(true);
            SetDriving(5, true);
            // The earlier target is the excavator, which is hidden a few lines on, so it is
            // cleared first. Should the dumper be absent, the camera is left without a target
            // instead of following a hidden machine.
            if (auto* follow = FindFollowCamera("follow camera target")) {
                follow->target.Reset();
                if (dumper) follow->SetTarget(dumper);
            }
            SetOrbitTarget(dumper, "orbit camera target");
            HideExcavatorControls();
            // Indexing past the end of a vector is undefined, so the size is tested before either
            // entry is used. With a single entry neither object is shown, and the rest of the
            // block still runs.
            if (task1ActivateForlevel2.size() < 2) {
                Error("task1ActivateForlevel2 has " + std::to_string(task1ActivateForlevel2.size()) +
                      " entries, 2 needed; showing them skipped");
            } else {
                Show(task1ActivateForlevel2[0], true, "task1ActivateForlevel2[0]");
                Show(task1ActivateForlevel2[1], true, "task1ActivateForlevel2[1]");
            }
            Show(VehicleControlsObj, true, "VehicleControlsObj");
            if (GameObject* excavator = Machine(1, "hiding the excavator")) excavator->SetActive(false);
            SetDriving(1, false);
            SetCurrentVehicle(5);
            ShowTaskText("Use Dumper to throw Gravel in the area", 3.0f);
        }
        if (task == 2) {
            // Clears away whichever machines the earlier tasks used, so the block also copes with
            // a level started at task 2. Index 2 is passed over because the road roller is shown
            // and given driving just below.
            for (int i = 0; i < static_cast<int>(Vehicles.size()); ++i) {
                if (i == 2) continue;
                if (GameObject* machine = Machine(i, "hiding the machine")) machine->SetActive(false);
                SetDriving(i, false);
            }
            if (GameObject* roller = Machine(2, "showing the road roller")) roller->SetActive(true);
            FollowMachine(2, 2, true);
            SetRoadRollerControls();
            ShowTaskText("Use Road Roller to Level the Ground", 3.0f);
        }
    } else if (LevelCheck == 3) {
        // Task 1 is tested first, so one call sets up one task only.
        if (task == 1) {
            // The tracks are shown one by one, so an empty slot costs only that track.
            for (size_t i = 0; i < RailwayTracks.size(); ++i) {
                if (GameObject* track = RailwayTracks[i].Get()) {
                    track->SetActive(true);
                } else {
                    Error("RailwayTracks[" + std::to_string(i) + "] is not set; showing it skipped");
                }
            }
            GameObject* truck = Machine(3, "showing the rail truck");
            if (truck) truck->SetActive(true);
            if (auto* follow = FindFollowCamera("follow camera target")) {
                // The test on truck keeps the old target when machine 3 is absent, as there would
                // be no transform to read.
                if (truck) follow->target = truck->transform();
            }
            SetOrbitTarget(truck, "orbit camera target");
            if (GameObject* excavator = Machine(1, "hiding the excavator")) excavator->SetActive(false);
            SetDriving(3, true);
            SetDriving(1, false);
            Show(AreaRailsOne, true, "AreaRailsOne");
            Show(TruckLiftButton, true, "TruckLiftButton");
            SetCurrentVehicle(3);
            HideExcavatorControls();
            Show(VehicleControlsObj, true, "VehicleControlsObj");
            ShowTaskText("Throw Tracks on the Target Point", 3.0f);
        }
        if (task == 0) {
            ResetCameraToExcavator();
            FollowMachine(1, 1, true);
            // Task 0 shows this area and hides the other one. Task 1 turns AreaRailsOne on and
            // does not hide AreaRailTwo, so both can be in view by then.
            Show(AreaRailTwo, true, "AreaRailTwo");
            Show(AreaRailsOne, false, "AreaRailsOne");
            SetExcavatorControls(false, true);
            ShowTaskText("Move Tracks on the Target Point", 3.0f);
        }
    } else if (LevelCheck == 4) {
        if (task == 0) {
            ResetCameraToExcavator();
            // The cameras go to the excavator while the rail truck loses driving. The excavator's
            // own driving is switched on by the next line.
            FollowMachine(1, 3, false);
            SetDriving(1, true);
            SetExcavatorControls(false, true);
            // This line and the two at the end of the block give the same result as ShowTaskText
            // with 3 seconds; the truck is hidden in between.
            SetLevelText("Set Side Railing in the Area");
            if (GameObject* truck = Machine(3, "hiding the rail truck")) truck->SetActive(false);
            Show(LevelInfoTextObj, true, "LevelInfoTextObj");
            Invoke("DeActiveText", 3.0f);
        }
    } else if (LevelCheck == 5) {
        if (task == 0) {
            // Sets only the few controls named here and does not go through SetExcavatorControls,
            // so the truck's buttons and VehicleControlsObj keep the state they already have.
            FollowMachine(1, 1, true);
            Show(ExcavatorHand, false, "ExcavatorHand");
            Show(ExcavatorHook, true, "ExcavatorHook");
            SetCurrentVehicle(1);
            Show(ExcavatorControlButton, true, "ExcavatorControlButton");
            ShowTaskText("Set Middle Rail Patches in the Area", 3.0f);
        }
    }
}

void GameplayScreensHandler::CarControlDeActive() {
    for (int i = 0; i < static_cast<int>(Vehicles.size()); ++i) SetDriving(i, false);
}

void GameplayScreensHandler::DeActiveText() {
    Show(LevelInfoTextObj, false, "LevelInfoTextObj");
}

void GameplayScreensHandler::ShowInfo() {
    // countInfo works as the toggle: at 0 the text is shown and the value becomes 1, and any other
    // value hides the text and returns to 0.
    if (countInfo != 0) {
        Show(LevelInfoTextObj, false, "LevelInfoTextObj");
        countInfo = 0;
    } else {
        Show(LevelInfoTextObj, true, "LevelInfoTextObj");
        countInfo += 1;
    }
}

// ---------------------------------------------------------------------------------------------
// Task handler

void GameplayScreensHandler::Advance(int t) {
    // Has to be written before VehicleHandler runs, because that reads task to choose its block.
    // currentTask carries the same number.
    task = t + 1;
    currentTask = t + 1;
    VehicleHandler();
}

void GameplayScreensHandler::Complete() {
    // The completion acts on Instance, the reset below it on this object. VehicleHandler is not
    // called after the reset, so the scene behind the screen stays as the last task left it.
    LevelDidCompleted();
    task = 0;
}

void GameplayScreensHandler::TaskHandler() {
    const int t = task;
    // A level advances up to its last task and then completes, so the limits must agree with
    // VehicleHandler: three tasks on levels 0 and 2, two on 1 and 3, one on 4 and 5. On level 0, a
    // call at t = 0 brings in the mines. The call from the third DropBomb comes at t = 1 and shows
    // the collider, and the one from ExplosionButton comes at t = 2 and ends the level.
    switch (LevelCheck) {
        case 0:
            if (t <= 1) {
                Advance(t);
            } else {
                Complete();
                // The level can end with no CrusherControlOff before it, so the flag is cleared
                // here. BladerRotate is treated alike at the end of level 1.
                CrusherRotate = false;
            }
            break;
        case 1:
            if (t <= 0) {
                Advance(t);
            } else {
                Complete();
                BladerRotate = false;
            }
            break;
        case 2:
            if (t <= 1)
                Advance(t);
            else
                Complete();
            break;
        case 3:
            if (t <= 0)
                Advance(t);
            else
                Complete();
            break;
        case 4:
        case 5:
            // These levels have a single task, so task 0 ends them. Another value, such as a
            // taskNo picked in the scene, is put back to 0, and the next call then completes the
            // level.
            if (t == 0)
                Complete();
            else
                task = 0;
            break;
        default:
            break;
    }
}

// ---------------------------------------------------------------------------------------------
// Machine modes

void GameplayScreensHandler::CrushOn() {
    // The work modes share one pattern: pin the machine, open its tool panel, show
    // VehicleControlButton as the way back, and hide the driving controls together with the button
    // that led here. VehicleControlling takes this back, choosing the machine by its name.
    HoldMachine(0, true);
    if (!CrusherObj) {
        Error("CrusherObj is not set; making the drill's collider a trigger skipped");
    } else if (auto* capsule = CrusherObj->GetComponent<CapsuleCollider>()) {
        // A trigger reports overlaps without pushing back, so the capsule can pass into other
        // colliders instead of being stopped at their surface.
        capsule->SetIsTrigger(true);
    } else {
        Error("CrusherObj " + Quoted(*CrusherObj) + " has no CapsuleCollider; making it a trigger skipped");
    }
    Show(CrushControl, true, "CrushControl");
    Show(VehicleControlButton, true, "VehicleControlButton");
    Show(VehicleControlsObj, false, "VehicleControlsObj");
    Show(CrusherButton, false, "CrusherButton");
}

void GameplayScreensHandler::BladerControlling() {
    // Index 4 must agree with the HoldMachine call in the "Blading" branch of VehicleControlling,
    // which releases the machine again.
    HoldMachine(4, true);
    Show(BladeerControl, true, "BladeerControl");
    Show(VehicleControlButton, true, "VehicleControlButton");
    Show(VehicleControlsObj, false, "VehicleControlsObj");
    Show(BladerButton, false, "BladerButton");
}

void GameplayScreensHandler::LifterControlling() {
    HoldMachine(1, true);
    Show(CrushControl, true, "CrushControl");
    Show(VehicleControlButton, true, "VehicleControlButton");
    Show(VehicleControlsObj, false, "VehicleControlsObj");
    Show(CrusherButton, false, "CrusherButton");
}

void GameplayScreensHandler::TruckBackControl() {
    // Relies on machine 3 being CurrentVehicle, as task 1 of level 3 arranges. With another
    // machine stored there, VehicleControlling would take that one's branch and the truck would
    // stay pinned.
    HoldMachine(3, true);
    Show(TruckLifterControl, true, "TruckLifterControl");
    Show(VehicleControlButton, true, "VehicleControlButton");
    Show(VehicleControlsObj, false, "VehicleControlsObj");
    Show(TruckLiftButton, false, "TruckLiftButton");
}

void GameplayScreensHandler::ExcavatorControlling() {
    HoldMachine(1, true);
    Show(ExcavatorControl1, true, "ExcavatorControl1");
    if (LevelCheck == 0 && task == 1) {
        Show(ExcavatorControlHook, true, "ExcavatorControlHook");
    } else {
        Show(ExcavatorControl2, true, "ExcavatorControl2");
    }
    Show(VehicleControlButton, true, "VehicleControlButton");
    Show(VehicleControlsObj, false, "VehicleControlsObj");
    Show(ExcavatorControlButton, false, "ExcavatorControlButton");
}

void GameplayScreensHandler::VehicleControlling() {
    GameObject* current = CurrentVehicle.Get();
    if (!current) {
        Error("CurrentVehicle is not set; return to driving skipped");
        return;
    }
    // By object name, not tag: the scene names the machines, and the roller and dumper have no line.
    const std::string machine = current->name;
    // The branches tie an object name in the scene to an index in Vehicles. If a machine is
    // renamed, no branch matches it: nothing is released and its tool panel stays open.
    if (machine == "RockBreaker") {
        HoldMachine(0, false);
        Show(CrushControl, false, "CrushControl");
        Show(VehicleControlButton, false, "VehicleControlButton");
        Show(VehicleControlsObj, true, "VehicleControlsObj");
        Show(CrusherButton, true, "CrusherButton");
    }
    if (machine == "Truck") {
        HoldMachine(3, false);
        Show(TruckLifterControl, false, "TruckLifterControl");
        Show(VehicleControlButton, false, "VehicleControlButton");
        Show(VehicleControlsObj, true, "VehicleControlsObj");
        Show(TruckLiftButton, true, "TruckLiftButton");
    }
    if (machine == "Excavator") {
        HoldMachine(1, false);
        Show(ExcavatorControlButton, true, "ExcavatorControlButton");
        Show(VehicleControlButton, false, "VehicleControlButton");
        Show(VehicleControlsObj, true, "VehicleControlsObj");
        // The three arm panels are hidden together, whichever of them ExcavatorControlling had
        // opened, so its test of level and task need not be repeated here.
        Show(ExcavatorControl1, false, "ExcavatorControl1");
        Show(ExcavatorControl2, false, "ExcavatorControl2");
        Show(ExcavatorControlHook, false, "ExcavatorControlHook");
    }
    if (machine == "Blading") {
        HoldMachine(4, false);
        Show(BladeerControl, false, "BladeerControl");
        Show(VehicleControlButton, false, "VehicleControlButton");
        Show(VehicleControlsObj, true, "VehicleControlsObj");
        Show(BladerButton, true, "BladerButton");
    }
}

namespace {

AudioSource* DrillerSound() {
    // Looked up anew on each call. Find sees active objects, so a hidden Driller counts as absent,
    // and the callers then go without the sound.
    GameObject* driller = GameObject::Find("Driller");
    if (!driller) {
        Error("no active object 'Driller'; drill sound skipped");
        return nullptr;
    }
    auto* sound = driller->GetComponent<AudioSource>();
    if (!sound) Error("'Driller' has no AudioSource; drill sound skipped");
    return sound;
}

}  // namespace

void GameplayScreensHandler::CrusherControlOn() {
    // The flag is set before the sound is looked for, so the drill's state changes even when no
    // sound can be played. CrusherControlOff keeps the same order.
    CrusherRotate = true;
    if (auto* sound = DrillerSound()) sound->Play();
}

void GameplayScreensHandler::CrusherControlOff() {
    CrusherRotate = false;
    if (auto* sound = DrillerSound()) sound->Stop();
}

void GameplayScreensHandler::BladerOn() {
    // Only the flag changes here. Pinning the machine and swapping the panels belong to
    // BladerControlling and VehicleControlling.
    BladerRotate = true;
}
void GameplayScreensHandler::BladerOff() {
    BladerRotate = false;
}
void GameplayScreensHandler::OrbitCamOn() {
    ObitCamCheck = true;
}
void GameplayScreensHandler::OrbitCamOff() {
    ObitCamCheck = false;
}

// ---------------------------------------------------------------------------------------------
// Cameras

void GameplayScreensHandler::CameraChange() {
    // Once a press has set them, the two flags are opposite. Starting with both false, the first
    // press gives the follow view, the second the orbit view, the third the follow view again. The
    // flags are written before the call because each view function returns at once unless its own
    // flag is true.
    if (!FollowCam) {
        FollowCam = true;
        AimCam = false;
        FollowCamFunction();
    } else if (!AimCam) {
        FollowCam = false;
        AimCam = true;
        AimCamFuncion();
    }
}

void GameplayScreensHandler::FollowCamFunction() {
    if (!FollowCam) return;
    if (auto* follow = FindFollowCamera("enabling the follow camera")) follow->SetEnabled(true);
    if (auto* orbit = FindOrbitCamera("disabling the orbit camera")) orbit->SetEnabled(false);
}

void GameplayScreensHandler::AimCamFuncion() {
    if (!AimCam) return;
    // The two cameras are switched as a pair, one off and one on, so that the follow camera does
    // not work against the orbit view. FollowCamFunction does the reverse.
    if (auto* follow = FindFollowCamera("disabling the follow camera")) follow->SetEnabled(false);
    if (auto* orbit = FindOrbitCamera("enabling the orbit camera")) orbit->SetEnabled(true);
}

void GameplayScreensHandler::ActiveFollowCam() {
    // Leaves the orbit camera and both flags alone, so CameraChange carries on from the view it
    // last chose.
    if (auto* follow = FindFollowCamera("enabling the follow camera")) follow->SetEnabled(true);
}

// ---------------------------------------------------------------------------------------------
// Explosives

void GameplayScreensHandler::PickBomb() {
    Pick = true;
}

void GameplayScreensHandler::DropBomb() {
    Drop = true;
    // Counting from 0, presses 1 and 2 only add up, and press 3 has TaskHandler called 2 seconds
    // later. Press 4 makes 4, which no longer equals 3, so the advance is not scheduled a second
    // time.
    BombDropCount += 1;
    // Every press counts, dropped or not; only the third schedules the advance.
    if (BombDropCount == 3) Invoke("TaskHandler", 2.0f);
}

void GameplayScreensHandler::ExplosionButton() {
    // Comes first because the shared CameraShake asked for further down has to be an enabled one,
    // as the error text there says.
    if (auto* shake = FindCameraShake("enabling the camera shake")) shake->SetEnabled(true);
    // Left enabled, the smooth-follow camera could go on moving the view away from the pose set
    // below.
    if (auto* smooth = FindSmoothFollow("disabling the smooth-follow camera")) smooth->SetEnabled(false);
    // Hiding the button also keeps another press from scheduling TaskHandler again.
    Show(ExplodeButton, false, "ExplodeButton");

    GameObject* rig = GameObject::Find("MainCamFollow");
    if (!rig) {
        Error("no active object 'MainCamFollow'; moving the camera to the explosive site skipped");
    } else if (!MainCamera) {
        Error("MainCamera is not set; moving the camera to the explosive site skipped");
    } else {
        Transform* camera = MainCamera->transform();
        Transform* parent = rig->transform();
        // The camera becomes a child of the rig and takes over its pose, so moving the rig to
        // ExplosiveSite carries the camera along. Without a site the two stay together where the
        // rig stood, and the rest of the explosion still runs.
        camera->SetParent(parent);
        camera->SetPosition(parent->position());
        camera->SetRotation(parent->rotation());
        if (ExplosiveSite) {
            parent->SetPosition(ExplosiveSite->transform()->position());
            parent->SetRotation(ExplosiveSite->transform()->rotation());
        } else {
            Error("ExplosiveSite is not set; the camera stays where 'MainCamFollow' is");
        }
    }

    Show(BombParent, false, "BombParent");
    for (size_t i = 0; i < ExplosionParticles.size(); ++i) {
        if (GameObject* effect = ExplosionParticles[i].Get()) {
            effect->SetActive(true);
        } else {
            Error("ExplosionParticles[" + std::to_string(i) + "] is not set; starting it skipped");
        }
    }
    if (CameraShake* shared = CameraShake::Instance()) {
        shared->ShakeOnce(Magnitude, Roughness, 0.0f, FadeOutTime);
    } else {
        Error("no enabled CameraShake; the explosion's shake skipped");
    }
    Show(BigRocksParent, false, "BigRocksParent");
    // Leaves 3 seconds for the blast to be seen. On level 0 the call arrives with task at 2, the
    // last one, so it completes the level.
    Invoke("TaskHandler", 3.0f);
}

void GameplayScreensHandler::ParticlesRock() {}
void GameplayScreensHandler::ParticlesCutter() {}

}  // namespace railsite

#pragma once
// The one controller of the gameplay scene, on the object "GamePlaySceneHandler": which level and
// task run, the task script of every level, the machine modes and cameras, the explosives task,
// the pause / complete / random-card / fail screens and the navigation buttons. Work-site
// components report finished work through TaskHandler and TaskChecker.
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace platform {
class Text;
class VehicleController;
class FollowCamera;
class SmoothFollow;
class CameraShake;
}  // namespace platform

namespace railsite {

class DragMouseOrbit;

class GameplayScreensHandler final : public platform::Behaviour {
public:
    template <class T>
    using Ref = platform::Ref<T>;
    using ObjectRef = platform::Ref<platform::GameObject>;
    using ObjectList = std::vector<ObjectRef>;

    // Scene references, in the scene's order.
    ObjectRef PauseScreen;
    ObjectRef GCScreen;
    ObjectRef GFScreen;
    ObjectRef RandomCardScreen;
    /// By fixed index: 0 drill vehicle, 1 excavator, 2 road roller, 3 rail truck, 4 blade, 5 dumper.
    ObjectList Vehicles;
    ObjectList Levels;
    ObjectList Rocks;
    ObjectList smallRocks;
    ObjectList RailwayTracks;
    ObjectList ExplosionParticles;
    ObjectRef CrusherObj;
    ObjectRef ExcavatorHand;
    ObjectRef ExcavatorHook;
    ObjectRef Blader1;
    ObjectRef Blader2;
    ObjectRef CrusherButton;
    ObjectRef BladerButton;
    ObjectRef LifterButton;
    ObjectRef TruckLiftButton;
    ObjectRef VehicleControlButton;
    ObjectRef TruckLifterControl;
    ObjectRef ExcavatorControl1;
    ObjectRef ExcavatorControl2;
    ObjectRef ExcavatorControlHook;
    ObjectRef ExcavatorControlButton;
    ObjectRef VehicleControlsObj;
    ObjectRef CrushControl;
    ObjectRef BladeerControl;
    ObjectRef ExcavatorPosition;
    ObjectRef CurrentVehicle;
    ObjectRef MainCamera;
    Ref<platform::Text> LevelInfoText;
    ObjectRef LevelInfoTextObj;
    ObjectRef AreaRailsOne;
    ObjectRef AreaRailTwo;
    ObjectRef CharacterJoyStick;
    ObjectRef Character;
    ObjectRef ExplosionCollider;
    ObjectRef ExplodeButton;
    ObjectRef ExplosiveSite;
    ObjectRef RoughAreaObj;
    ObjectRef BigRocksParent;
    ObjectRef BombParent;

    // Process-wide: these outlive the scene, so a restart carries them over.
    static inline bool CrusherRotate = false;
    static inline bool BladerRotate = false;
    static inline bool ObitCamCheck = false;
    static inline bool Pick = false;
    static inline bool Drop = false;

    float Magnitude = 2.0f;
    float Roughness = 10.0f;
    /// Seconds.
    float FadeOutTime = 5.0f;
    int LevelCheck = 0;
    int currentTask = 0;
    static inline int countMarkers = 0;
    int BombDropCount = 0;
    bool MarkersConfirm = false;
    /// The controller of the running scene (none between scenes).
    static inline Ref<GameplayScreensHandler> Instance;
    bool FollowCam = true;
    bool AimCam = false;
    bool GiveCardOnLevelComplete = false;
    bool selectTaskByChoice = false;
    int taskNo = 0;
    bool selectLevelByChoice = false;
    int levelCheck = 0;
    bool deleteAllPlayerPrefs = false;
    ObjectList deactivateExacavatorControls;
    ObjectList task1ActivateForlevel2;
    int task = 0;
    int countInfo = 0;

    static void Reflect(platform::TypeBuilder<GameplayScreensHandler>& b);
    /// Puts the process-wide flags, `countMarkers` and `Instance` back to their start values.
    static void ResetClassState();
    void Awake() override;
    void Start() override;
    void Update() override;

    // Screens and outcomes.
    void PauseButtonPressed();
    void ResumeButtonPressed();
    void RestartButtonPressed();
    void HomeButtonPressed();
    void NextLevelButtonPressed();
    static void LevelDidCompleted();
    void LevelDidCompletedNonStatic();
    static void ShowLevelCompleteScreen();
    void GiftDidGivenNonStatic();
    static void LevelDidFailed();
    void LevelDidFailedNonStatic();

    // Progress interface.
    void TaskChecker();
    void TaskHandler();

    // Task script.
    void VehicleHandler();
    void CarControlDeActive();
    void DeActiveText();
    void ShowInfo();

    // Machine modes.
    void CrushOn();
    void BladerControlling();
    void LifterControlling();
    void TruckBackControl();
    void ExcavatorControlling();
    void VehicleControlling();
    void CrusherControlOn();
    void CrusherControlOff();
    void BladerOn();
    void BladerOff();
    void OrbitCamOn();
    void OrbitCamOff();

    // Cameras.
    void CameraChange();
    void FollowCamFunction();
    void AimCamFuncion();
    void ActiveFollowCam();

    // Explosives.
    void PickBomb();
    void DropBomb();
    void ExplosionButton();
    void ParticlesRock();
    void ParticlesCutter();

private:
    // Scene lookups that tolerate missing data: each logs one error and returns null.
    platform::GameObject* Machine(int index, const char* step);
    platform::VehicleController* DrivingControl(int index, const char* step);
    platform::FollowCamera* FindFollowCamera(const char* step);
    DragMouseOrbit* FindOrbitCamera(const char* step);
    platform::SmoothFollow* FindSmoothFollow(const char* step);
    platform::CameraShake* FindCameraShake(const char* step);
    void SetDriving(int index, bool on);
    void Show(const ObjectRef& object, bool active, const char* field);
    void HoldMachine(int index, bool hold);

    // Recurring steps of the task script.
    void FollowMachine(int cameraMachine, int drivenMachine, bool on);
    void ResetCameraToExcavator();
    void ShowTaskText(const std::string& text, float seconds);
    void SetExcavatorControls(bool hand, bool hook);
    void SetRoadRollerControls();
    void HideExcavatorControls();
    void SetCurrentVehicle(int index);
    void SetOrbitTarget(platform::GameObject* machine, const char* step);
    void SetLevelText(const std::string& text);

    void Advance(int t);
    void Complete();

    bool roughAreaReported_ = false;
};

}  // namespace railsite

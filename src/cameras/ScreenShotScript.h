#pragma once
// A keyboard-and-mouse capture tool for a camera: flies with W, A, S, D, turns with the pointer,
// moves along its view axis with the scroll wheel, saves numbered PNG screenshots (F, or a timed
// series between I and O) and pauses game time with P.
#include <string>

#include "platform/core/Component.h"

namespace railsite {

class ScreenShotScript final : public platform::Behaviour {
public:
    enum RotationAxes : int { MouseXAndY = 0, MouseX = 1, MouseY = 2 };

    std::string ImagePrefix = "Image ";
    /// Number of the last picture; numbering continues across runs through "ImageName".
    int imageName = 0;
    /// Capture size factor (4: four times the screen's width and height).
    int resolutionX = 4;
    /// Seconds accumulated towards the next picture of a series.
    float CurrentTime = 0.0f;
    bool TakingScreenShots = false;
    /// Pictures per second of a series.
    float VideoRecordingFPS = 12.0f;
    bool StartRecording = false;
    bool inScreenShot = false;
    bool paused = false;
    bool AllowMovement = false;
    RotationAxes axes = MouseXAndY;
    /// Degrees per unit of "Mouse X" / "Mouse Y".
    float sensitivityX = 15.0f;
    float sensitivityY = 15.0f;
    float minimumX = -360.0f;
    float maximumX = 360.0f;
    /// Bounds of `rotationY`, degrees.
    float minimumY = -60.0f;
    float maximumY = 60.0f;
    /// Accumulated pitch in degrees, applied with its sign inverted.
    float rotationY = 0.0f;
    /// World units per second.
    float MoveSpeed = 20.0f;
    /// Accumulated scroll, kept within +-MaxZoom.
    float ZoomAmount = 0.0f;
    float MaxZoom = 100000000.0f;
    /// World units per unit of scroll.
    float ZoomSpeed = 10.0f;
    bool LockCurser = false;

    static void Reflect(platform::TypeBuilder<ScreenShotScript>& b);
    void Start() override;
    void FixedUpdate() override;
    void Update() override;

    void TakeScreenShot();
    void MoveCamera();

    /// Where pictures go: <persistent data folder>/screenshots.
    static std::string ScreenshotFolder();
};

}  // namespace railsite

/*
 * Reads the capture keys in both the physics step and the frame update, and shares its state
 * through flags. FixedUpdate turns the recording keys into TakingScreenShots; Update then
 * accumulates time and queues pictures while that flag is set. Each picture, single or from a
 * series, goes through TakeScreenShot, which numbers, names and writes it. Flying is separate and
 * runs from Update only when AllowMovement is on.
 */
#include "cameras/ScreenShotScript.h"

#include "cameras/MouseLook2.h"

#include <cmath>
#include <filesystem>
#include <system_error>

#include "platform/core/Application.h"
#include "platform/core/DataFile.h"
#include "platform/core/Debug.h"
#include "platform/core/InputState.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeInfo.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/ScreenCapture.h"

namespace railsite {

using platform::Debug;
using platform::Input;
using platform::Time;
using platform::Vector3;

void ScreenShotScript::Reflect(platform::TypeBuilder<ScreenShotScript>& b) {
    using C = ScreenShotScript;
    b.Field("ImagePrefix", &C::ImagePrefix)
        .Field("imageName", &C::imageName)
        .Field("resolutionX", &C::resolutionX)
        .Field("CurrentTime", &C::CurrentTime)
        .Field("TakingScreenShots", &C::TakingScreenShots)
        .Field("VideoRecordingFPS", &C::VideoRecordingFPS)
        .Field("StartRecording", &C::StartRecording)
        .Field("inScreenShot", &C::inScreenShot)
        .Field("paused", &C::paused)
        .Field("AllowMovement", &C::AllowMovement)
        .Enum("axes", &C::axes, {"MouseXAndY", "MouseX", "MouseY"})
        .Field("sensitivityX", &C::sensitivityX)
        .Field("sensitivityY", &C::sensitivityY)
        .Field("minimumX", &C::minimumX)
        .Field("maximumX", &C::maximumX)
        .Field("minimumY", &C::minimumY)
        .Field("maximumY", &C::maximumY)
        .Field("rotationY", &C::rotationY)
        .Field("MoveSpeed", &C::MoveSpeed)
        .Field("ZoomAmount", &C::ZoomAmount)
        .Field("MaxZoom", &C::MaxZoom)
        .Field("ZoomSpeed", &C::ZoomSpeed)
        .Field("LockCurser", &C::LockCurser);
    b.Method("TakeScreenShot", &C::TakeScreenShot);
    b.Method("MoveCamera", &C::MoveCamera);
}

std::string ScreenShotScript::ScreenshotFolder() {
    return platform::Application::persistentDataPath + "/screenshots";
}

void ScreenShotScript::Start() {
    imageName = platform::PlayerPrefs::GetInt("ImageName");
}

void ScreenShotScript::TakeScreenShot() {
    inScreenShot = true;
    Debug::Log("Taking Screen Shot");
    ++imageName;
    // The number is stored before the capture is tried, so a failure uses it up: if picture 8
    // fails, the next one is 9 and no earlier file is reused.
    platform::PlayerPrefs::SetInt("ImageName", imageName);
    Debug::Log("Capturing Screen Shot");
    const std::string folder = ScreenshotFolder();
    // The prefix comes from scene data: the picture stays a file of the screenshots folder.
    const std::string file = ImagePrefix + std::to_string(imageName) + ".png";
    // With an error code passed in, create_directories reports failure through ec instead of
    // throwing. A folder that already exists leaves ec clear, and a rejected name skips the call,
    // so no folder is made for it.
    std::error_code ec;
    if (!platform::DataFile::IsPlainName(file)) {
        Debug::LogError("Screenshot '" + Debug::Printable(file) +
                        "' is not a plain file name in the screenshots folder (ImagePrefix '" +
                        Debug::Printable(ImagePrefix) + "'); no picture is written");
    } else if (std::filesystem::create_directories(folder, ec); ec) {
        Debug::LogError("Screenshot folder '" + folder + "' cannot be created: " + ec.message());
    } else {
        // The capture reports its own failures.
        platform::ScreenCapture::CaptureScreenshot(folder + "/" + file, resolutionX);
    }
    // Also reached after the failures above, so this log line alone does not show that a picture
    // exists.
    Debug::Log("Done Screen Shot Capture");
}

void ScreenShotScript::FixedUpdate() {
    // Written every physics step and not just on change, so a cursor lock set by other code lasts
    // only until the next step.
    platform::Cursor::locked = LockCurser;
    if (Input::GetKeyUp("f")) TakeScreenShot();
    if (Input::GetKeyUp("i")) StartRecording = true;
    if (Input::GetKeyUp("o")) {
        StartRecording = false;
        // Withdraws a picture that Update has queued but that has not run yet; otherwise one more
        // could follow the end of the series.
        CancelInvoke("TakeScreenShot");
    }
    if (StartRecording) {
        // Update tests this flag and not StartRecording, so a series begins or ends for it only
        // once a physics step has run.
        TakingScreenShots = true;
    } else {
        TakingScreenShots = false;
        Time::timeScale = 1.0f;
    }
}

void ScreenShotScript::Update() {
    if (AllowMovement) MoveCamera();
    // Also tested in the physics step, so one press takes a picture here and one per step.
    if (Input::GetKeyUp("f")) TakeScreenShot();
    if (Input::GetKeyUp("p")) {
        if (paused) {
            paused = false;
            Time::timeScale = 1.0f;
            Debug::Log("Resume");
        } else {
            Debug::Log("Pause");
            paused = true;
            Time::timeScale = 0.0f;
        }
    }
    if (TakingScreenShots) {
        CurrentTime += Time::deltaTime;
        Debug::Log("Current time" + platform::FormatFloat(CurrentTime));
        // At 12 pictures a second the threshold is about 0.083 s. With frames of 0.02 s the sum
        // first passes it on the fifth frame, at 0.10, and the reset drops the excess, so the
        // spacing is whole frames. A rate of 0 makes the threshold infinite and no picture is
        // queued.
        if (static_cast<double>(CurrentTime) > 1.0 / static_cast<double>(VideoRecordingFPS)) {
            CurrentTime = 0.0f;
            // Game time stops so the pictures of a series show consecutive moments.
            Time::timeScale = 0.0f;
            Invoke("TakeScreenShot", 0.0f);
        }
    }
    // TakeScreenShot sets the flag and this clears it at the end of the frame; a picture taken in
    // a physics step is cleared by the next Update.
    if (inScreenShot) {
        Debug::Log("Out of Screen Shot");
        inScreenShot = false;
    }
}

void ScreenShotScript::MoveCamera() {
    platform::Transform* t = transform();
    // Only the keys are scaled by frame time; the turn and the wheel below use raw axis values. At
    // speed 20 a frame of 0.02 s moves 0.4 units. Each key applies its own step, so opposite keys
    // cancel and W with D moves about 0.57 units diagonally.
    const float step = MoveSpeed * Time::deltaTime;
    if (Input::GetKey("w")) t->Translate(Vector3(0, 0, 1) * step, platform::Space::Self);
    if (Input::GetKey("s")) t->Translate(Vector3(0, 0, -1) * step, platform::Space::Self);
    if (Input::GetKey("a")) t->Translate(Vector3(-1, 0, 0) * step, platform::Space::Self);
    if (Input::GetKey("d")) t->Translate(Vector3(1, 0, 0) * step, platform::Space::Self);

    // Called without the button and UI tests that MouseLook2 makes in its own Update, so here any
    // pointer movement turns the camera.
    MouseLook2::Look(*t, static_cast<int>(axes), sensitivityX, sensitivityY, rotationY, minimumY, maximumY);

    const float s = Input::GetAxis("Mouse ScrollWheel");
    Debug::Log("Zoom Value " + platform::FormatFloat(s));
    if (Input::GetAxis("Mouse ScrollWheel") != 0.0f) {
        // With MaxZoom 1 and ZoomSpeed 10, a scroll of 0.3 from 0.5 brings the amount to 0.8; the
        // room left is 0.2, so the camera moves 2 units and not 3.
        ZoomAmount = platform::Mathf::Clamp(ZoomAmount + s, -MaxZoom, MaxZoom);
        // The room left is measured after the clamp, so a scroll into the bound moves nothing.
        const float zoomStep = std::fmin(std::fabs(s), MaxZoom - std::fabs(ZoomAmount));
        // The step was measured without a sign, so the scroll's direction is put back here:
        // positive moves forward, negative back.
        t->Translate(Vector3(0, 0, zoomStep * ZoomSpeed * platform::Mathf::Sign(s)), platform::Space::Self);
    }
}

}  // namespace railsite

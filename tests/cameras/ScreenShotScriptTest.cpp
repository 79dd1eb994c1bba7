// The free-fly capture camera: numbered pictures that continue across runs, the zoom bound, the
// keys that work without movement, the pause key and the timed series.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "cameras/ScreenShotScript.h"
#include "platform/core/Application.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeInfo.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/RenderContext.h"
#include "support/TestApp.h"

using namespace platform;
using railsite::ScreenShotScript;
using railsite::test::TestApp;

namespace {

TestApp::Options WithDataFolder() {
    TestApp::Options o;
    o.persistentPrefs = true;
    return o;
}

struct Capture {
    // The screen size and the off-screen surface the captures open are the process's: put back
    // what later tests expect of a fresh run.
    const int screenWidth = Screen::width, screenHeight = Screen::height;
    TestApp app{WithDataFolder()};
    GameObject* rig = app.Make("Screenshot camera");
    ScreenShotScript* shot = rig->AddComponent<ScreenShotScript>();

    Capture() {
        // A small screen keeps the real captures quick.
        Screen::width = 64;
        Screen::height = 36;
        app.Frames(1);
    }
    ~Capture() {
        RenderContext::Close();
        Screen::width = screenWidth;
        Screen::height = screenHeight;
    }
    // Holds the key for a frame; it counts as released on the frame after.
    void Release(const std::string& key, float dt = 1.0f / 60) {
        app.input().keys.insert(key);
        app.Frames(1, dt);
        app.input().keys.erase(key);
        app.Frames(1, dt);
    }
    int Pictures() { return app.log().Count("Taking Screen Shot"); }
};

// Counts the physics steps of the frames it lives through.
class StepCounter final : public Behaviour {
public:
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};

}  // namespace

TEST(ScreenShotScript, NumberingStartsAtOneAndContinuesAfterARestart) {
    Capture c;
    EXPECT_FALSE(PlayerPrefs::HasKey("ImageName"));
    c.shot->TakeScreenShot();
    EXPECT_EQ(c.shot->imageName, 1);
    EXPECT_EQ(PlayerPrefs::GetInt("ImageName"), 1);
    const auto texts = c.app.log().Texts();
    const std::vector<std::string> order = {"Taking Screen Shot", "Capturing Screen Shot",
                                            "Done Screen Shot Capture"};
    std::vector<std::string> seen;
    for (const auto& t : texts) {
        if (std::find(order.begin(), order.end(), t) != order.end()) seen.push_back(t);
    }
    EXPECT_EQ(seen, order);
    EXPECT_TRUE(std::filesystem::is_directory(Application::persistentDataPath + "/screenshots"));

    // A later run starts from the stored number.
    Destroy(c.rig);
    c.app.Frames(1);
    auto* next = c.app.Make("Screenshot camera")->AddComponent<ScreenShotScript>();
    c.app.Frames(1);
    EXPECT_EQ(next->imageName, 1);
    next->TakeScreenShot();
    EXPECT_EQ(PlayerPrefs::GetInt("ImageName"), 2);
}

TEST(ScreenShotScript, PicturesAreNamedAfterThePrefixAndTheNumber) {
    Capture c;
    PlayerPrefs::SetInt("ImageName", 11);
    auto* shot = c.app.Make("Second camera")->AddComponent<ScreenShotScript>();
    c.app.Frames(1);
    shot->TakeScreenShot();
    const std::string file = ScreenShotScript::ScreenshotFolder() + "/Image 12.png";
    // The capture needs a GL context; without one it reports its own error and writes nothing.
    if (c.app.log().Errors() == 0) {
        ASSERT_TRUE(std::filesystem::exists(file)) << file;
        // The size factor reaches the capture: 4 times the 64 x 36 screen.
        std::ifstream png(file, std::ios::binary);
        unsigned char header[24] = {};
        png.read(reinterpret_cast<char*>(header), sizeof header);
        auto be32 = [&](int at) {
            return header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3];
        };
        EXPECT_EQ(be32(16), 256);
        EXPECT_EQ(be32(20), 144);
    } else {
        EXPECT_FALSE(std::filesystem::exists(file));
    }
    EXPECT_EQ(ScreenShotScript::ScreenshotFolder(), Application::persistentDataPath + "/screenshots");
}

TEST(ScreenShotScript, APrefixFromTheSceneNeverWritesOutsideTheScreenshotsFolder) {
    Capture c;
    // From the screenshots folder, "../../NAME-outside/pwn" is a folder beside the data folder.
    const std::string name = std::filesystem::path(Application::persistentDataPath).filename().string();
    const std::string outside = Application::persistentDataPath + "/../" + name + "-outside";
    for (const std::string& prefix : {"../../" + name + "-outside/pwn", std::string("x/"), std::string("\x1b[2J")}) {
        c.app.log().Clear();
        c.shot->ImagePrefix = prefix;
        c.shot->TakeScreenShot();
        ASSERT_EQ(c.app.log().Errors(), 1) << prefix;
        const std::string error = c.app.log().Texts()[2];
        EXPECT_NE(error.find("is not a plain file name in the screenshots folder"), std::string::npos) << error;
        EXPECT_EQ(error.find('\x1b'), std::string::npos) << "control characters are shown, never sent";
    }
    EXPECT_FALSE(std::filesystem::exists(outside));
    EXPECT_FALSE(std::filesystem::exists(ScreenShotScript::ScreenshotFolder() + "/x"));
    EXPECT_EQ(c.shot->imageName, 3) << "the numbering goes on as for any failed capture";
}

TEST(ScreenShotScript, TheRoomLeftForZoomIsMeasuredAfterTheClamp) {
    struct Case {
        const char* what;
        float maxZoom, zoomBefore, scroll, zoomAfter, moved;
    };
    const Case cases[] = {
        {"at the bound, further in moves nothing", 1, 1, 0.5f, 1, 0},
        {"at the bound, back out moves half a unit", 1, 1, -0.5f, 0.5f, -5},
        {"clamped to the bound moves nothing", 1, 0.8f, 0.5f, 1, 0},
        {"at the lower bound, further out moves nothing", 1, -1, -0.5f, -1, 0},
        {"far from the bound", 100000000.0f, 0, 0.25f, 0.25f, 2.5f},
    };
    for (const Case& c : cases) {
        Capture cap;
        cap.shot->AllowMovement = true;
        cap.shot->MaxZoom = c.maxZoom;
        cap.shot->ZoomAmount = c.zoomBefore;
        cap.app.input().axes["Mouse ScrollWheel"] = c.scroll;
        cap.app.Frames(1);
        EXPECT_FLOAT_EQ(cap.shot->ZoomAmount, c.zoomAfter) << c.what;
        EXPECT_NEAR(cap.rig->transform()->position().z, c.moved, 1e-5) << c.what;
        EXPECT_EQ(cap.app.log().Count("Zoom Value " + FormatFloat(c.scroll)), 1) << c.what;
    }
}

TEST(ScreenShotScript, MovementFollowsTheKeysAndThePointer) {
    Capture c;
    c.shot->AllowMovement = true;
    c.app.input().keys = {"w", "d"};
    c.app.Frames(30);  // half a second at 20 units per second
    c.app.input().keys.clear();
    const Vector3 p = c.rig->transform()->position();
    EXPECT_NEAR(p.z, 10, 0.05);
    EXPECT_NEAR(p.x, 10, 0.05);
    EXPECT_EQ(c.app.log().Count("Zoom Value 0"), 30);  // written on every call

    c.app.input().axes["Mouse Y"] = 10;  // no button needed; pitch stops at 60
    c.app.Frames(1);
    EXPECT_EQ(c.shot->rotationY, 60.0f);
    EXPECT_NEAR(c.rig->transform()->localEulerAngles().x, 300, 1e-3);
}

TEST(ScreenShotScript, WithoutMovementOnlyTheKeysWork) {
    Capture c;
    const uint32_t version = c.rig->transform()->version();
    InputFrame& in = c.app.input();
    in.keys = {"w", "a"};
    in.axes["Mouse X"] = 5;
    in.axes["Mouse ScrollWheel"] = 1;
    c.app.Frames(10);
    in = InputFrame{};
    EXPECT_EQ(c.rig->transform()->version(), version);
    EXPECT_EQ(c.app.log().CountPrefix("Zoom Value"), 0);

    c.Release("f");
    EXPECT_GE(c.Pictures(), 1);
    c.Release("p");
    EXPECT_TRUE(c.app.log().Contains("Pause"));
    EXPECT_EQ(Time::timeScale, 0.0f);
}

TEST(ScreenShotScript, OneReleaseOfFTakesAPictureInTheFrameAndOneInEveryPhysicsStep) {
    Capture c;
    auto* counter = c.app.Make("Counter")->AddComponent<StepCounter>();
    c.app.Frames(1, 0.05f);
    c.app.input().keys.insert("f");
    c.app.Frames(1, 0.05f);
    c.app.input().keys.clear();
    const int before = counter->steps;
    c.app.Frames(1, 0.05f);
    const int steps = counter->steps - before;
    ASSERT_GE(steps, 2);
    EXPECT_EQ(c.Pictures(), 1 + steps);
    EXPECT_EQ(c.shot->imageName, 1 + steps);
    EXPECT_EQ(c.app.log().Count("Out of Screen Shot"), 1);
}

TEST(ScreenShotScript, ThePauseKeyTogglesGameTime) {
    Capture c;
    c.Release("p");
    EXPECT_TRUE(c.shot->paused);
    EXPECT_EQ(Time::timeScale, 0.0f);
    c.app.Frames(10);  // no physics steps run, so nothing restores the scale
    EXPECT_EQ(Time::timeScale, 0.0f);
    c.Release("p");
    EXPECT_FALSE(c.shot->paused);
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_EQ(c.app.log().Count("Pause"), 1);
    EXPECT_EQ(c.app.log().Count("Resume"), 1);

    // Outside a series every physics step puts the scale back to 1.
    Time::timeScale = 0.5f;
    c.app.Frames(3, 0.05f);
    EXPECT_EQ(Time::timeScale, 1.0f);
}

TEST(ScreenShotScript, ASeriesPictureStopsTimeAndTheKeysWaitForThePauseKey) {
    Capture c;
    c.Release("i", 0.05f);  // long frames, so a physics step sees the key
    EXPECT_TRUE(c.shot->StartRecording);
    c.app.Frames(30);
    // The first picture is due once more than 1/12 s has gathered; then game time stands.
    EXPECT_EQ(c.Pictures(), 1);
    EXPECT_EQ(Time::timeScale, 0.0f);
    EXPECT_EQ(c.shot->CurrentTime, 0.0f);
    EXPECT_GE(c.app.log().CountPrefix("Current time"), 5);
    EXPECT_TRUE(c.app.log().Contains("Current time0"));

    c.Release("o");  // no physics step sees it
    EXPECT_TRUE(c.shot->StartRecording);
    c.Release("p");  // the first press only pauses
    EXPECT_EQ(Time::timeScale, 0.0f);
    c.Release("p");
    EXPECT_EQ(Time::timeScale, 1.0f);
    c.Release("o", 0.05f);
    EXPECT_FALSE(c.shot->StartRecording);
    EXPECT_FALSE(c.shot->TakingScreenShots);
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_EQ(c.Pictures(), 1);
}

TEST(ScreenShotScript, ASeriesPictureWaitsForMoreThanItsInterval) {
    Capture c;
    c.shot->VideoRecordingFPS = 4;  // an interval of exactly 0.25 s
    c.shot->StartRecording = true;
    c.app.Frames(2, 0.125f);
    EXPECT_EQ(c.shot->CurrentTime, 0.25f);
    EXPECT_EQ(c.Pictures(), 0);  // reaching the interval is not passing it
    c.app.Frames(1, 0.125f);
    EXPECT_EQ(c.Pictures(), 1);
}

TEST(ScreenShotScript, TheOKeyCancelsAPendingPicture) {
    Capture c;
    c.shot->Invoke("TakeScreenShot", 1.0f);  // as a scene event may schedule one
    c.Release("o", 0.05f);
    c.app.Seconds(1.5f);
    EXPECT_EQ(c.Pictures(), 0);
}

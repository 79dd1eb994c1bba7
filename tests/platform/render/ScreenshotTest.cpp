// Pictures of a scene through the component layer, rendered off-screen: the frame the render
// system draws, ScreenCapture's enlarged PNG, the program's --screenshot, and the failure without
// any OpenGL context.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/core/Application.h"
#include "platform/render/RenderContext.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/ScreenCapture.h"
#include "support/RunBinary.h"
#include "support/TestApp.h"

namespace railsite::test {
namespace {

using namespace platform;

// Reads rendered pictures back as pixels and checks them, both in this process and through
// separate runs of the program. The fixture loads a box scene at 320x240 and opens an off-screen
// context; its tests then draw through a render system or take a capture, which ReadPng decodes
// for checks on single pixels and white counts. The remaining tests work without the fixture: some
// start the program and judge its exit code, error output and PNG, and one captures with no
// context at all. The video driver variable has to be set before a context is opened or the
// program is started.
struct Png {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    // Rows are packed from the top with four bytes per pixel, so in a 640 wide picture (320, 240)
    // starts at byte (240 * 640 + 320) * 4. There is no range check, so callers establish the size
    // first.
    const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

Png ReadPng(const std::string& path) {
    Png png;
    int channels = 0;
    // The last argument forces RGBA output whatever the file holds, which is why the buffer size
    // uses 4 and not channels.
    unsigned char* data = stbi_load(path.c_str(), &png.width, &png.height, &channels, 4);
    // A missing or undecodable file yields an empty pixel vector.
    if (!data) return png;
    png.rgba.assign(data, data + static_cast<size_t>(png.width) * png.height * 4);
    stbi_image_free(data);
    return png;
}

// Pixels in a rectangle (top-left origin) that are nearly white: the label's glyphs.
int WhitePixels(const Png& png, int x0, int y0, int x1, int y1) {
    int n = 0;
    // x1 and y1 are exclusive, so a right edge of 640 stops at column 639.
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const uint8_t* p = png.At(x, y);
            if (p[0] > 200 && p[1] > 200 && p[2] > 200) ++n;
        }
    return n;
}

class ScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        Screen::width = 320;
        Screen::height = 240;
        app_ = std::make_unique<TestApp>();
        app_->LoadScene(Fixture("render/box.json"));
        std::string error;
        // A skip here keeps the test body from running, but TearDown still runs.
        if (!RenderContext::OpenOffscreen(&error)) GTEST_SKIP() << "no OpenGL context: " << error;
    }
    void TearDown() override {
        // The app is destroyed while the context is still open.
        app_.reset();
        RenderContext::Close();
        // The saved sizes were read when the fixture was constructed, before SetUp changed them.
        Screen::width = screenWidth_;
        Screen::height = screenHeight_;
    }
    // Later tests in the same process expect a fresh run's screen.
    const int screenWidth_ = Screen::width, screenHeight_ = Screen::height;
    std::unique_ptr<TestApp> app_;
};

TEST_F(ScreenshotTest, RenderSystemDrawsTheSceneAndItsUi) {
    RenderSystem system;
    // The engine gets a pointer to a local, and app_ outlives this body, so the system must be
    // removed at the end. The checks in between are EXPECTs, which don't return early and skip
    // that removal.
    app_->engine().AddSystem(&system);
    app_->Frames(2);
    const RenderStats& stats = RenderContext::Current()->renderer().Stats();
    EXPECT_EQ(stats.meshInstances, 1);
    EXPECT_GT(stats.uiQuads, 4);  // the label's glyphs
    app_->engine().RemoveSystem(&system);
}

TEST_F(ScreenshotTest, CaptureIsSuperSizedWithTheBoxInTheMiddleAndTextOnTop) {
    app_->Frames(1);
    // The test doesn't create new/folder itself, so the capture has to.
    const std::string file = TempDir("shot") + "/new/folder/box.png";
    // Factor 2 turns the 320x240 screen into a 640x480 picture.
    ASSERT_TRUE(ScreenCapture::CaptureScreenshot(file, 2));
    const Png png = ReadPng(file);
    ASSERT_EQ(png.width, 640);
    ASSERT_EQ(png.height, 480);

    const uint8_t* centre = png.At(320, 240);
    EXPECT_GT(centre[0], 120);
    EXPECT_LT(centre[1], 60);
    EXPECT_LT(centre[2], 60);
    // Close to the bottom right corner, well away from the box.
    const uint8_t* sky = png.At(600, 460);
    EXPECT_LT(sky[0], sky[2]);  // blue sky, no box
    EXPECT_GT(sky[2], 150);

    // The label sits 8 reference pixels from the top-left corner, twice as large in the picture.
    EXPECT_GT(WhitePixels(png, 16, 16, 16 + 280, 16 + 60), 150);
    // The same strip in the right half has no white at all, so the count above comes from the
    // label and not from the background.
    EXPECT_EQ(WhitePixels(png, 320, 16, 640, 76), 0);
}

TEST(ScreenshotCommand, HeadlessAndWindowedRunsWriteTheLastFrame) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    for (bool headless : {true, false}) {
        const std::string dir = TempDir("cli-shot");
        const std::string file = dir + "/showcase.png";
        std::vector<std::string> args = {"--scene",    "Showcase", "--frames",     "3", "--fixed-dt", "0.02",
                                         "--data-dir", dir,        "--screenshot", file};
        if (headless) args.insert(args.begin(), "--headless");
        RunResult r = RunRailsite(args);
        // Only these two messages count as a machine without OpenGL; another non-zero exit fails
        // below. The skip leaves the whole test, so the windowed pass isn't tried after a skipped
        // headless one.
        if (r.exitCode != 0 && (r.err.find("no OpenGL context") != std::string::npos ||
                                r.err.find("cannot open the game window") != std::string::npos))
            GTEST_SKIP() << "no OpenGL context: " << r.err;
        ASSERT_EQ(r.exitCode, 0) << (headless ? "headless: " : "windowed: ") << r.err;
        const Png png = ReadPng(file);
        EXPECT_EQ(png.width, 1280);
        EXPECT_EQ(png.height, 720);
    }
}

TEST(ScreenshotCommand, NoContextIsOneClearMessageAndAFailure) {
    // SDL knows no driver of this name, so video can't start. The setting lasts for the rest of
    // the process, so tests that need a picture set the variable again.
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    const std::string dir = TempDir("cli-noctx");
    RunResult windowed = RunRailsite({"--scene", "Showcase", "--frames", "1", "--data-dir", dir});
    EXPECT_NE(windowed.exitCode, 0);
    EXPECT_NE(windowed.err.find("railsite: cannot open the game window"), std::string::npos) << windowed.err;
    // Headless, the run itself needs no context; only the picture is missing.
    RunResult headless = RunRailsite({"--headless", "--scene", "Showcase", "--frames", "1", "--data-dir", dir,
                                      "--screenshot", dir + "/x.png"});
    // The frame itself can run, yet the missing picture must still show in the exit code.
    EXPECT_EQ(headless.exitCode, 1);
    EXPECT_NE(headless.err.find("ScreenCapture: '" + dir + "/x.png' is not written"), std::string::npos)
        << headless.err;
    EXPECT_FALSE(std::filesystem::exists(dir + "/x.png"));
}

TEST(ScreenshotWithoutContext, OneErrorLineAndNoFile) {
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    TestApp app;
    const std::string file = TempDir("noshot") + "/x.png";
    EXPECT_FALSE(ScreenCapture::CaptureScreenshot(file));
    // The repeat shows that a failed call is reported each time: two calls, two matching lines,
    // and no other errors in the total.
    EXPECT_FALSE(ScreenCapture::CaptureScreenshot(file));
    EXPECT_EQ(app.log().CountPrefix("ScreenCapture: '" + file + "' is not written"), 2);
    EXPECT_EQ(app.log().Errors(), 2);
    EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace
}  // namespace railsite::test

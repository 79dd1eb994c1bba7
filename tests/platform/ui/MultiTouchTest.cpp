// Every finger is a pointer of its own: one holds a button while another works a stick or taps a
// button, and a finger that lands on a control another finger holds takes nothing from it.
#include <gtest/gtest.h>

#include "platform/input/DrivingInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/HoldButton.h"
#include "platform/ui/UITestSupport.h"
#include "platform/ui/VirtualJoystick.h"

using namespace platform;
using namespace railsite::test;

namespace {

struct Panel {
    HoldButton* go;
    VirtualJoystick* stick;
    Button* tool;
};

// GO on the right, a 200 x 200 stick on the left, a tool button at the top.
Panel MakePanel() {
    GameObject* canvas = MakeCanvas();
    Panel p;
    p.go = MakeImage("GO", canvas, {400, 0}, {120, 120})->AddComponent<HoldButton>();
    p.go->drivingButton = DrivingPanelButton::Throttle;
    p.stick = MakeRect("Stick", canvas, {-400, 0}, {200, 200})->AddComponent<VirtualJoystick>();
    p.tool = MakeImage("Tool", canvas, {0, 250}, {120, 80})->AddComponent<Button>();
    return p;
}

void Fingers(TestApp& app, std::vector<TouchPoint> touches) {
    app.input().touches = std::move(touches);
    app.Frames(1);
}

}  // namespace

TEST(MultiTouch, TwoFingersWorkTwoControlsAtOnce) {
    TestApp app;
    Panel p = MakePanel();
    int clicks = 0, ups = 0;
    p.tool->onClick.AddListener([&] { ++clicks; });
    p.go->onUp.AddListener([&] { ++ups; });
    app.Frames(1);

    const Vector2 go = ScreenCentre({400, 0}), stick = ScreenCentre({-400, 0});
    Fingers(app, {{1, go}});
    EXPECT_TRUE(p.go->isHeld());
    Fingers(app, {{1, go}, {2, stick}});
    Fingers(app, {{1, go}, {2, stick + Vector2(50, 50)}});
    EXPECT_TRUE(p.go->isHeld()) << "the second finger does not let go of GO";
    EXPECT_GT(DrivingInput::Throttle(), 0.0f);
    EXPECT_NEAR(p.stick->GetAxis("Horizontal"), 0.5f, 1e-4f);
    EXPECT_NEAR(p.stick->GetAxis("Vertical"), 0.5f, 1e-4f);

    // A third finger on the held stick takes nothing; a tap on the button clicks it.
    Fingers(app, {{1, go}, {2, stick + Vector2(50, 50)}, {3, stick - Vector2(80, 0)}});
    EXPECT_NEAR(p.stick->GetAxis("Horizontal"), 0.5f, 1e-4f);
    Fingers(app, {{1, go}, {2, stick + Vector2(50, 50)}, {4, ScreenCentre({0, 250})}});
    Fingers(app, {{1, go}, {2, stick + Vector2(50, 50)}});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(p.go->isHeld());

    // Lifting the stick's finger centres the stick and leaves GO held; lifting GO's lets it go.
    Fingers(app, {{1, go}});
    EXPECT_EQ(p.stick->GetAxis("Horizontal"), 0.0f);
    EXPECT_TRUE(p.go->isHeld());
    EXPECT_EQ(ups, 0);
    Fingers(app, {});
    EXPECT_FALSE(p.go->isHeld());
    EXPECT_EQ(ups, 1);
    EXPECT_FLOAT_EQ(DrivingInput::Throttle(), 0.0f);
}

TEST(MultiTouch, TheMouseAndAFingerAreSeparatePointers) {
    TestApp app;
    Panel p = MakePanel();
    int clicks = 0;
    p.tool->onClick.AddListener([&] { ++clicks; });
    app.Frames(1);
    Fingers(app, {{7, ScreenCentre({400, 0})}});
    // The mouse clicks the tool button while the finger holds GO.
    Click(app, ScreenCentre({0, 250}));
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(p.go->isHeld());
    Fingers(app, {});
    EXPECT_FALSE(p.go->isHeld());
}

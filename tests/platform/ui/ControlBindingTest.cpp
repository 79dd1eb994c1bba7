// Keys and pad buttons press the on-screen controls bound to their actions as a finger would:
// clicks on release, holds while held, nothing through a screen that covers the control; the hint
// follows the device used last.
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/ControlBinding.h"
#include "platform/ui/HoldButton.h"
#include "platform/ui/Text.h"
#include "platform/ui/UITestSupport.h"

using namespace platform;
using namespace railsite::test;

namespace {

ControlBinding* Bind(GameObject* control, const std::string& action) {
    auto* binding = control->AddComponent<ControlBinding>();
    binding->action = action;
    GameObject* badge = MakeImage("Hint", control, {40, 40}, {60, 30});
    binding->hint = badge;
    binding->hintText = MakeRect("Label", badge, {0, 0}, {60, 30})->AddComponent<Text>();
    return binding;
}

void Keys(TestApp& app, std::set<std::string> keys, int frames = 1) {
    app.input().keys = std::move(keys);
    app.Frames(frames);
}

}  // namespace

TEST(ControlBinding, AKeyClicksItsButtonOnReleaseAndAPadButtonToo) {
    TestApp app;
    GameObject* canvas = MakeCanvas();
    auto* tool = MakeImage("Tool", canvas, {0, 0}, {120, 80})->AddComponent<Button>();
    Bind(tool->gameObject(), "Tool");
    int clicks = 0;
    tool->onClick.AddListener([&] { ++clicks; });
    app.Frames(1);

    Keys(app, {"tab"}, 3);
    EXPECT_EQ(clicks, 0) << "a button clicks when the key lets go, as under a finger";
    EXPECT_TRUE(tool->isPointerDown());
    Keys(app, {});
    EXPECT_EQ(clicks, 1);
    Keys(app, {"joystick button 2"});  // X
    Keys(app, {});
    EXPECT_EQ(clicks, 2);
    Keys(app, {"q"});  // another action's key
    Keys(app, {});
    EXPECT_EQ(clicks, 2);
}

TEST(ControlBinding, AHeldKeyHoldsItsControlAndAScreenOverItStopsTheKey) {
    TestApp app;
    GameObject* canvas = MakeCanvas();
    auto* go = MakeImage("GO", canvas, {300, 0}, {120, 120})->AddComponent<HoldButton>();
    go->drivingButton = DrivingPanelButton::Throttle;
    Bind(go->gameObject(), "Throttle");
    auto* pause = MakeImage("Pause", canvas, {-300, 0}, {80, 80})->AddComponent<Button>();
    Bind(pause->gameObject(), "Pause");
    int pauses = 0;
    pause->onClick.AddListener([&] { ++pauses; });
    app.Frames(1);

    Keys(app, {"up"}, 5);
    EXPECT_TRUE(go->isHeld());
    Keys(app, {});
    EXPECT_FALSE(go->isHeld());

    // A full-screen panel over everything: the keys reach nothing, as a finger would not.
    GameObject* screen = MakeImage("Screen", canvas, {0, 0}, {1280, 720});
    app.Frames(1);
    Keys(app, {"p", "w"}, 2);
    Keys(app, {});
    EXPECT_EQ(pauses, 0);
    EXPECT_FALSE(go->isHeld());
    screen->SetActive(false);
    Keys(app, {"p"});
    Keys(app, {});
    EXPECT_EQ(pauses, 1);

    // A key already held when the control shows does not press it: only a fresh press does.
    pause->gameObject()->SetActive(false);
    Keys(app, {"p"});
    pause->gameObject()->SetActive(true);
    Keys(app, {"p"}, 2);
    Keys(app, {});
    EXPECT_EQ(pauses, 1);
}

TEST(ControlBinding, TheHintShowsTheLastDeviceAndHidesOnTouch) {
    TestApp app;
    GameObject* canvas = MakeCanvas();
    auto* tool = MakeImage("Tool", canvas, {0, 0}, {120, 80})->AddComponent<Button>();
    ControlBinding* binding = Bind(tool->gameObject(), "Tool");
    app.Frames(1);
    EXPECT_EQ(binding->hintText->text, "Tab");
    EXPECT_TRUE(binding->hint->activeSelf());
    Keys(app, {"joystick button 7"});
    Keys(app, {});
    EXPECT_EQ(binding->hintText->text, "X");
    app.input().touches = {{1, ScreenCentre({500, 300})}};
    app.Frames(1);
    EXPECT_FALSE(binding->hint->activeSelf());
    app.input().touches.clear();
    Keys(app, {"e"});
    EXPECT_TRUE(binding->hint->activeSelf());
    EXPECT_EQ(binding->hintText->text, "Tab");
}

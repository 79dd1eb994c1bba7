// Replay and bot requests through the scripted input: a click on the UI object at a path (a real
// press and release through the raycast), holding the pointer on one, and the errors for paths
// that do not resolve or are covered. Also a scene file wiring a button's onClick.
#include <gtest/gtest.h>

#include "platform/core/InputState.h"
#include "platform/ui/Button.h"
#include "platform/ui/HoldButton.h"
#include "platform/ui/UITestSupport.h"
#include "platform/ui/VirtualJoystick.h"

using namespace platform;
using namespace railsite::test;

namespace {

struct Menu {
    int play = 0, exit = 0;
};

void MakeMenu(Menu& counts) {
    GameObject* canvas = MakeCanvas();
    GameObject* menu = MakeRect("Menu", canvas, {0, 0}, {600, 400});
    GameObject* play = MakeImage("Play", menu, {-150, 0}, {200, 80});
    play->AddComponent<Button>()->onClick.AddListener([&counts] { ++counts.play; });
    GameObject* exit = MakeImage("Exit", menu, {150, 0}, {200, 80});
    exit->AddComponent<Button>()->onClick.AddListener([&counts] { ++counts.exit; });
}

}  // namespace

TEST(UIReplay, ClickPathPressesTheNamedButtonAndReleasesNextFrame) {
    TestApp app;
    Menu counts;
    MakeMenu(counts);
    app.input().pointer = {5, 5};
    app.input().clickPath = "/Canvas/Menu/Exit";
    app.Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0)) << "game code sees the press too";
    EXPECT_EQ(Input::mousePosition().x, ScreenCentre().x + 150.0f);
    EXPECT_EQ(counts.exit, 0);
    app.Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(counts.exit, 1);
    EXPECT_EQ(counts.play, 0);
    app.Frames(3);
    EXPECT_EQ(counts.exit, 1);
    EXPECT_EQ(app.log().Errors(), 0);

    // Two clicks on consecutive frames both land.
    app.input().clickPath = "/Canvas/Menu/Play";
    app.Frames(1);
    app.input().clickPath = "/Canvas/Menu/Play";
    app.Frames(4);
    EXPECT_EQ(counts.play, 2);
}

TEST(UIReplay, BrokenOrCoveredPathsAreReportedAndTheClickGoesWhereTheRaycastGoes) {
    TestApp app;
    Menu counts;
    MakeMenu(counts);
    app.input().clickPath = "/Canvas/Menu/Settings";
    app.Frames(2);
    EXPECT_EQ(app.log().Count("UI click '/Canvas/Menu/Settings': no active object at that path"), 1);

    // A dialog over the menu takes the click meant for the button underneath.
    GameObject* dialog = MakeImage("Dialog", GameObject::Find("Canvas"), {0, 0}, {800, 500});
    int dialogClicks = 0;
    dialog->AddComponent<Button>()->onClick.AddListener([&] { ++dialogClicks; });
    app.input().clickPath = "/Canvas/Menu/Play";
    app.Frames(2);
    EXPECT_EQ(app.log().Count("UI click '/Canvas/Menu/Play': covered by '/Canvas/Dialog'"), 1);
    EXPECT_EQ(counts.play, 0);
    EXPECT_EQ(dialogClicks, 1);
    EXPECT_EQ(app.log().Errors(), 2);
}

TEST(UIReplay, HoldPathHoldsThePointerThereWhileRequested) {
    TestApp app;
    GameObject* canvas = MakeCanvas();
    auto* hold = MakeImage("Brake", canvas, {-300, 0}, {100, 100})->AddComponent<HoldButton>();
    GameObject* ring = MakeRect("Stick", canvas, {300, 0}, {200, 200});
    auto* stick = ring->AddComponent<VirtualJoystick>();

    app.input().holdPath = "/Canvas/Brake";
    app.Frames(3);
    EXPECT_TRUE(hold->isHeld());
    app.input().holdPath.clear();
    app.Frames(1);
    EXPECT_FALSE(hold->isHeld());

    // The offset is in reference pixels: at a 2x screen, 50 reference pixels are half the reach.
    ScreenSizeGuard guard;
    Screen::width = 2560;
    Screen::height = 1440;
    app.input().holdPath = "/Canvas/Stick";
    app.input().holdOffset = {50, 0};
    app.Frames(1);
    EXPECT_NEAR(stick->GetAxis("Horizontal"), 0.5f, 1e-5f);
    app.input().holdOffset = {0, -100};
    app.Frames(1);
    EXPECT_NEAR(stick->GetAxis("Vertical"), -1.0f, 1e-5f);
    app.input().holdPath.clear();
    app.Frames(1);
    EXPECT_EQ(stick->GetAxis("Vertical"), 0.0f);

    app.input().holdPath = "/Canvas/Nothing";
    app.Frames(5);
    EXPECT_EQ(app.log().CountPrefix("UI hold '/Canvas/Nothing'"), 1)
        << "reported once per hold, not per frame";
}

TEST(UIReplay, SceneFileWiresAButtonToAMethod) {
    TestApp app;
    app.LoadScene(Fixture("ui/menu.json"));
    app.input().clickPath = "/Canvas/Start";
    app.Frames(2);
    EXPECT_EQ(app.log().Count("start pressed"), 1);
    EXPECT_EQ(app.log().Errors(), 0);
    GameObject* start = GameObject::Find("/Canvas/Start");
    ASSERT_NE(start, nullptr);
    const ScreenRect r = start->GetComponent<RectTransform>()->GetScreenRect();
    EXPECT_FLOAT_EQ(r.x, 1280.0f - 40.0f - 200.0f) << "anchored to the top-right corner";
    EXPECT_FLOAT_EQ(r.y, 720.0f - 40.0f - 80.0f);
}

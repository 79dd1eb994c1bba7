// The controls: slider, toggle, drop-down and hold button driven by the pointer, and their change
// events; the horizontal layout group; the animator's eased states.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/input/DrivingInput.h"
#include "platform/ui/Animator.h"
#include "platform/ui/AnimatorState.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/HoldButton.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/UITestSupport.h"

using namespace platform;
using namespace railsite::test;

// The press, the drag and the setters all write one value, and the single counter shows which of
// them raise onValueChanged.
TEST(UIWidgets, SliderFollowsPressAndDragAndReportsChanges) {
    TestApp app;
    GameObject* canvas = MakeCanvas();
    GameObject* go = MakeImage("Volume", canvas, {0, 0}, {400, 40});
    GameObject* fillArea = MakeRect("Fill Area", go, {0, 0}, {0, 0});
    // Stretching the area over the whole control makes the fill's anchors fractions of the
    // slider's width, so an anchorMax.x of 0.5 reads as half the track.
    auto* areaRect = fillArea->GetComponent<RectTransform>();
    areaRect->anchorMin = {0, 0};
    areaRect->anchorMax = {1, 1};
    GameObject* fill = MakeImage("Fill", fillArea, {0, 0}, {0, 0});
    auto* slider = go->AddComponent<Slider>();
    slider->minValue = -80.0f;
    slider->maxValue = 0.0f;
    slider->fillRect = fill->GetComponent<RectTransform>();
    // The start value goes in silently and before the listener is added, so the counter holds only
    // what the steps below cause.
    slider->SetValueWithoutNotify(-80.0f);
    int changes = 0;
    slider->onValueChanged.AddListener([&] { ++changes; });

    // The control spans x = 440..840 on screen.
    app.input().pointer = ScreenCentre({-100, 0});  // a quarter of the way
    // The pointer is already in place when the button goes down, so one frame both presses and
    // sets the value. The press is at x = 540: (540 - 440) / 400 = 0.25, and -80 + 0.25 * 80 =
    // -60.
    app.input().buttons = 1;
    app.Frames(1);
    EXPECT_NEAR(slider->value, -60.0f, 1e-3f);
    EXPECT_EQ(changes, 1);
    // x = 1140 lies 300 px past the right end. The fraction is held at 1, which gives the maximum
    // of 0 and a full fill.
    app.input().pointer = ScreenCentre({500, 0});  // dragged past the end
    app.Frames(1);
    EXPECT_FLOAT_EQ(slider->value, 0.0f);
    EXPECT_FLOAT_EQ(fill->GetComponent<RectTransform>()->anchorMax.x, 1.0f);
    app.Frames(1);
    EXPECT_EQ(changes, 2) << "no pointer motion, no change";
    app.input().buttons = 0;
    app.Frames(1);

    slider->wholeNumbers = true;
    // -12.6 rounds to the nearest whole number, -13, not towards zero. That is the third change;
    // the repeated -13 below adds none.
    slider->SetValue(-12.6f);
    EXPECT_FLOAT_EQ(slider->value, -13.0f);
    slider->SetValue(-13.0f);
    EXPECT_EQ(changes, 3) << "setting the same value again is not a change";
    // Skipping the event must not skip the picture: the fill still moves to (-40 + 80) / 80 = 0.5.
    slider->SetValueWithoutNotify(-40.0f);
    EXPECT_EQ(changes, 3);
    EXPECT_FLOAT_EQ(fill->GetComponent<RectTransform>()->anchorMax.x, 0.5f);
}

TEST(UIWidgets, ToggleFlipsOnClickAndGroupKeepsOneOn) {
    TestApp app;
    GameObject* canvas = MakeCanvas();
    GameObject* groupObject = MakeRect("Group", canvas, {0, 0}, {600, 100});
    auto* group = groupObject->AddComponent<ToggleGroup>();
    Toggle* toggles[2];
    int changes[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        GameObject* go =
            MakeImage("Toggle " + std::to_string(i), groupObject, {i == 0 ? -150.0f : 150.0f, 0}, {100, 100});
        GameObject* check = MakeImage("Checkmark", go, {0, 0}, {50, 50});
        toggles[i] = go->AddComponent<Toggle>();
        toggles[i]->isOn = false;
        toggles[i]->graphic = check->GetComponent<Image>();
        // Both toggles start off without raising an event, so changes[] counts only what the later
        // clicks do.
        toggles[i]->SetIsOnWithoutNotify(false);
        // The index is captured by value because each listener runs long after its loop variable
        // is gone; the array outlives the clicks and can be held by reference.
        toggles[i]->onValueChanged.AddListener([&changes, i] { ++changes[i]; });
    }
    // This toggle keeps its default state and has no group. The first click turning it off shows
    // that a new Toggle starts on, and that without a group it may be switched off freely.
    auto* standalone = MakeImage("Alone", canvas, {0, 200}, {80, 80})->AddComponent<Toggle>();
    Click(app, ScreenCentre({0, 200}));
    EXPECT_FALSE(standalone->isOn);
    Click(app, ScreenCentre({0, 200}));
    EXPECT_TRUE(standalone->isOn);

    // The group is assigned to toggles that are already enabled. Switching each off and on again
    // runs its enabling once more with the group in place, and raises no change event, as the
    // counts below show.
    toggles[0]->group = group;
    toggles[1]->group = group;
    toggles[0]->SetEnabled(false);
    toggles[0]->SetEnabled(true);
    toggles[1]->SetEnabled(false);
    toggles[1]->SetEnabled(true);

    // Neither toggle is on before this click, so the group accepts an empty start. The fade alphas
    // of the checkmarks then show the state: 1 for on, 0 for off.
    Click(app, ScreenCentre({-150, 0}));
    EXPECT_TRUE(toggles[0]->isOn);
    EXPECT_FLOAT_EQ(toggles[0]->graphic->fadeAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(toggles[1]->graphic->fadeAlpha(), 0.0f);
    // Turning the second toggle on makes the group turn the first off, and both report it: the
    // first has now changed twice (on, off), the second once.
    Click(app, ScreenCentre({150, 0}));
    EXPECT_TRUE(toggles[1]->isOn);
    EXPECT_FALSE(toggles[0]->isOn);
    EXPECT_EQ(changes[0], 2);
    EXPECT_EQ(changes[1], 1);
    Click(app, ScreenCentre({150, 0}));
    EXPECT_TRUE(toggles[1]->isOn) << "the group does not allow switching the last one off";
    EXPECT_EQ(changes[1], 1);
    // With this set, the click that was refused a moment ago leaves the group with no toggle on.
    group->allowSwitchOff = true;
    Click(app, ScreenCentre({150, 0}));
    EXPECT_FALSE(toggles[1]->isOn);
}

TEST(UIWidgets, DropdownOpensListAndChoosesTheClickedItem) {
    TestApp app;
    GameObject* canvas = MakeCanvas();
    GameObject* go = MakeImage("Quality", canvas, {0, 100}, {200, 40});
    GameObject* caption = MakeRect("Label", go, {0, 0}, {180, 40});
    auto* dropdown = go->AddComponent<Dropdown>();
    dropdown->captionText = caption->AddComponent<Text>();
    // The caption is connected before the options arrive, and adding them shows the text of option
    // 0 without any choice being made.
    dropdown->AddOptions({"Low", "Medium", "High"});
    EXPECT_EQ(dropdown->captionText->text, "Low");
    int changes = 0;
    dropdown->onValueChanged.AddListener([&] { ++changes; });

    Click(app, ScreenCentre({0, 100}));
    ASSERT_TRUE(dropdown->IsExpanded());
    // The open list is an object of its own directly under the canvas, not a child of the control,
    // hence the path. Items count from 0, so item 2 is "High".
    GameObject* item2 = GameObject::Find("/Canvas/Dropdown List/Items/Item 2");
    ASSERT_NE(item2, nullptr);
    // Rows hang below the control, one control height each: item 2 is centred 100 px lower.
    const ScreenRect r = item2->GetComponent<RectTransform>()->GetScreenRect();
    // y grows upwards. From the control's centre at +100: 20 down to its bottom edge, 80 past rows
    // 0 and 1, 20 to the middle of row 2, which ends 20 px below the screen's centre.
    EXPECT_FLOAT_EQ(r.y + r.height * 0.5f, ScreenCentre().y + 100.0f - 20.0f - 80.0f - 20.0f);
    // The click lands near the row's lower left corner, 10 px in from both edges, so the row has
    // to answer away from its centre too.
    Click(app, Vector2(r.x + 10, r.y + 10));
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->value, 2);
    EXPECT_EQ(dropdown->captionText->text, "High");
    EXPECT_EQ(changes, 1);

    // Clicking outside the open list closes it and reaches nothing underneath.
    int behind = 0;
    MakeImage("Behind", canvas, {-400, -200}, {100, 100})->AddComponent<Button>()->onClick.AddListener([&] {
        ++behind;
    });
    Click(app, ScreenCentre({0, 100}));
    ASSERT_TRUE(dropdown->IsExpanded());
    Click(app, ScreenCentre({-400, -200}));
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(behind, 0);
    EXPECT_EQ(dropdown->value, 2);
    EXPECT_EQ(changes, 1);
    // The list counts as closed at once, but its object is only looked for after one more frame,
    // when it must be gone.
    app.Frames(1);
    EXPECT_EQ(GameObject::Find("/Canvas/Dropdown List"), nullptr);
    // The same click now reaches the button, which proves that the zero above came from the open
    // list and not from a misplaced button.
    Click(app, ScreenCentre({-400, -200}));
    EXPECT_EQ(behind, 1);
}

TEST(UIWidgets, HoldButtonIsHeldWhilePressedAndDrivesThePanel) {
    TestApp app;
    GameObject* canvas = MakeCanvas();
    auto* hold = MakeImage("Throttle", canvas, {0, 0}, {100, 100})->AddComponent<HoldButton>();
    hold->drivingButton = DrivingPanelButton::Throttle;
    int downs = 0, ups = 0;
    hold->onDown.AddListener([&] { ++downs; });
    hold->onUp.AddListener([&] { ++ups; });

    app.input().pointer = ScreenCentre();
    app.input().buttons = 1;
    // Three frames with the button held count as one press: onDown comes on the first of them
    // only.
    app.Frames(3);
    EXPECT_TRUE(hold->isHeld());
    EXPECT_EQ(downs, 1);
    EXPECT_GT(DrivingInput::Throttle(), 0.0f);
    app.input().pointer = ScreenCentre({400, 0});  // sliding off keeps the press
    app.Frames(1);
    EXPECT_TRUE(hold->isHeld());
    // The release happens away from the control, yet still ends the hold, raises onUp and returns
    // the throttle to 0.
    app.input().buttons = 0;
    app.Frames(1);
    EXPECT_FALSE(hold->isHeld());
    EXPECT_EQ(ups, 1);
    EXPECT_FLOAT_EQ(DrivingInput::Throttle(), 0.0f);

    // Hiding the panel mid-press lets go.
    app.input().pointer = ScreenCentre();
    app.input().buttons = 1;
    app.Frames(1);
    // No frame runs between hiding the button and the checks, so the release has to happen inside
    // SetActive itself. Otherwise the throttle would stay on with nothing visible to let go of.
    hold->gameObject()->SetActive(false);
    EXPECT_EQ(ups, 2);
    EXPECT_FLOAT_EQ(DrivingInput::Throttle(), 0.0f);
}

TEST(UIWidgets, HorizontalLayoutPlacesChildrenWithSpacingAndPadding) {
    TestApp app;
    GameObject* canvas = MakeCanvas();
    GameObject* row = MakeRect("Row", canvas, {0, 0}, {500, 100});
    auto* layout = row->AddComponent<HorizontalLayoutGroup>();
    layout->spacing = 10.0f;
    layout->paddingLeft = 20;
    layout->paddingTop = 5;
    GameObject* cells[3];
    // The cells start far from the row, so a cell the layout fails to place cannot pass by luck.
    for (int i = 0; i < 3; ++i) cells[i] = MakeImage("Cell " + std::to_string(i), row, {999, 999}, {100, 50});
    // With the middle cell off, the content is 100 + 10 + 100 = 210 wide.
    cells[1]->SetActive(false);

    struct Case {
        TextAnchor alignment;
        float firstLeft;  // screen x of the first cell's left edge
        float top;        // screen y of the cells' top edge
    };
    const float left = ScreenCentre().x - 250.0f, top = ScreenCentre().y + 50.0f;
    // Left padding leaves 500 - 20 = 480 of width, so centring shifts the cells by (480 - 210) / 2
    // = 135. Top padding leaves 95 of height, 45 more than a cell: 22.5 above when centred, 45
    // when at the bottom.
    const Case cases[] = {
        {TextAnchor::UpperLeft, left + 20.0f, top - 5.0f},
        {TextAnchor::MiddleCenter, left + 20.0f + (480.0f - 210.0f) * 0.5f, top - 5.0f - 22.5f},
        {TextAnchor::LowerRight, left + 500.0f - 210.0f, top - 5.0f - 45.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        // Only the field is written; the next frame has to notice it and place the cells again.
        layout->childAlignment = c.alignment;
        app.Frames(1);
        const ScreenRect a = cells[0]->GetComponent<RectTransform>()->GetScreenRect();
        const ScreenRect b = cells[2]->GetComponent<RectTransform>()->GetScreenRect();
        EXPECT_FLOAT_EQ(a.x, c.firstLeft);
        EXPECT_FLOAT_EQ(a.y + a.height, c.top);
        EXPECT_FLOAT_EQ(b.x, a.x + 110.0f) << "inactive children take no place";
        EXPECT_FLOAT_EQ(a.width, 100.0f);
    }
}

TEST(UIWidgets, AnimatorEasesAStateInWhileItsBoolIsSetAndBackOut) {
    TestApp app;
    GameObject* canvas = MakeCanvas();
    GameObject* hand = MakeImage("Hand", canvas, {100, 0}, {50, 50});
    auto* animator = hand->AddComponent<Animator>();
    auto* state = hand->AddComponent<AnimatorState>();
    state->parameter = "LookLeft";
    state->positionOffset = {-40, 0, 0};
    state->rotationOffset = {0, 0, 30};
    state->duration = 0.5f;
    // Two frames with the bool unset show that an inactive state leaves the rest position of 100
    // alone.
    app.Frames(2);
    const auto* rect = hand->GetComponent<RectTransform>();
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, 100.0f);

    animator->SetBool("LookLeft", true);
    EXPECT_TRUE(animator->GetBool("LookLeft"));
    // Half the duration has passed, so x lies between rest (100) and target (100 - 40 = 60). The
    // bounds leave the shape of the easing open.
    app.Seconds(0.25f);
    const float halfway = hand->transform()->localPosition().x;
    EXPECT_GT(halfway, 60.0f);
    EXPECT_LT(halfway, 100.0f);
    // 0.75 s in total is more than the 0.5 s duration: the state must stop at its full offset and
    // not run past it.
    app.Seconds(0.5f);
    EXPECT_NEAR(hand->transform()->localPosition().x, 60.0f, 1e-3f);
    EXPECT_NEAR(hand->transform()->localEulerAngles().z, 30.0f, 1e-3f);
    app.Frames(1);
    EXPECT_NEAR(rect->anchoredPosition.x, 60.0f, 1e-3f) << "the rectangle follows the Transform";

    animator->SetBool("LookLeft", false);
    // Easing out also takes at most the 0.5 s duration, and it ends at the rest position, so no
    // part of the offset is left behind.
    app.Seconds(0.6f);
    EXPECT_NEAR(hand->transform()->localPosition().x, 100.0f, 1e-3f);
    EXPECT_NEAR(rect->anchoredPosition.x, 100.0f, 1e-3f);
}

// Keyboard and gamepad navigation of the UI: where the focus goes, what submit and back do, the
// controls that keep the arrows to themselves, and the ring that shows the focus.
#include <gtest/gtest.h>

#include <variant>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/FocusNavigation.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UIGraph.h"
#include "platform/ui/UITestSupport.h"

namespace railsite::test {
namespace {

using namespace platform;

// A canvas with an event system and focus navigation, driven by scripted keys. `screen` is the
// first member, so it records the old size before the constructor body writes 1280 x 720 and, as
// members are destroyed in reverse order, restores it after `app` is gone.
struct Menu {
    ScreenSizeGuard screen;  // positions below assume the default screen, whatever ran before
    TestApp app;
    GameObject* canvas = nullptr;
    FocusNavigation* nav = nullptr;
    // Presses by button name. An entry appears with a button's first press, so size() counts the
    // different buttons pressed; reading a name with [] adds it too.
    std::map<std::string, int> presses;

    Menu() {
        Screen::width = 1280;
        Screen::height = 720;
        canvas = MakeCanvas();
        GameObject* events = app.Make("EventSystem");
        events->AddComponent<EventSystem>();
        nav = events->AddComponent<FocusNavigation>();
    }
    // Without a parent the button goes on the canvas; `at` is measured from the parent's centre.
    // The listener outlives this call, so it holds its own copy of the name, and it points at this
    // Menu, which must stay where it is.
    Button* AddButton(const std::string& name, Vector2 at, GameObject* parent = nullptr) {
        GameObject* go = MakeImage(name, parent ? parent : canvas, at, {160, 80});
        auto* b = go->AddComponent<Button>();
        b->onClick.AddListener([this, name] { ++presses[name]; });
        return b;
    }
    /// One frame with `key` down, then one with it up.
    void Tap(const std::string& key) {
        app.input().keys = {key};
        app.Frames(1);
        // The frame without keys makes the next Tap of the same key a fresh press instead of a
        // held one.
        app.input().keys.clear();
        app.Frames(1);
    }
    std::string Focused() const {
        // No focus reads as "", so tests can compare it like a name. Needs the event system made
        // in the constructor.
        GameObject* go = EventSystem::current()->currentSelectedGameObject();
        return go ? go->name : "";
    }
};

// A 2 x 2 grid: A B on top, C D below.
void MakeGrid(Menu& m) {
    m.AddButton("A", {-100, 60});
    m.AddButton("B", {100, 60});
    m.AddButton("C", {-100, -60});
    m.AddButton("D", {100, -60});
    m.app.Frames(1);
}

}  // namespace

TEST(FocusNavigation, ArrowsAndTheDpadMoveTheFocusAndEnterOrAPress) {
    Menu m;
    MakeGrid(m);
    EXPECT_EQ(FocusNavigation::ShownFocus(), nullptr) << "no ring before a key is used";
    m.Tap("down");
    EXPECT_EQ(m.Focused(), "A") << "the first press focuses the top-left control";
    ASSERT_NE(FocusNavigation::ShownFocus(), nullptr);
    struct Step {
        const char* key;
        const char* focus;
    };
    // The second left starts from C, which has nothing further left: the focus stays there and
    // does not wrap round to D.
    for (const Step& s : {Step{"right", "B"}, Step{"down", "D"}, Step{"left", "C"}, Step{"left", "C"},
                          Step{"joystick dpad up", "A"}, Step{"joystick dpad right", "B"}}) {
        m.Tap(s.key);
        EXPECT_EQ(m.Focused(), s.focus) << s.key;
    }
    // Return and pad button 0 both submit the focused control, so B counts two presses, and a map
    // of size 1 shows that moving the focus pressed nothing.
    m.Tap("return");
    m.Tap("joystick button 0");
    EXPECT_EQ(m.presses["B"], 2);
    EXPECT_EQ(m.presses.size(), 1u);
}

TEST(FocusNavigation, AHeldDirectionRepeatsAfterADelayInRealTime) {
    Menu m;
    for (int i = 0; i < 5; ++i) m.AddButton("Row " + std::to_string(i), {0, 200.0f - 100.0f * i});
    m.app.Frames(1);
    m.Tap("down");
    ASSERT_EQ(m.Focused(), "Row 0");
    Time::timeScale = 0.01f;  // a dialog holds the game nearly still; the keys still repeat
    m.app.input().keys = {"down"};
    // A fresh press moves at once, from Row 0 to Row 1; the wait before the first repeat starts
    // here.
    m.app.Frames(1);
    EXPECT_EQ(m.Focused(), "Row 1");
    // At a time scale of 0.01 these frames add up to only about 0.004 s of game time, so a wait
    // counted in game time would not end in this test.
    m.app.Frames(25);  // 0.43 s: still waiting
    EXPECT_EQ(m.Focused(), "Row 1");
    m.app.Frames(2);
    EXPECT_EQ(m.Focused(), "Row 2");
    m.app.Frames(8);  // 0.13 s later: one more
    EXPECT_EQ(m.Focused(), "Row 3");
}

TEST(FocusNavigation, ADialogOverTheMenuTakesTheFocusAndKeepsIt) {
    Menu m;
    MakeGrid(m);
    m.Tap("down");
    ASSERT_EQ(m.Focused(), "A");
    GameObject* dialog = MakeImage("Dialog", m.canvas, {0, 0}, {1280, 720});  // covers the grid
    m.AddButton("Yes", {-90, 0}, dialog);
    m.AddButton("No", {90, 0}, dialog);
    // No key is pressed here: one frame is enough for the focus to leave the covered A.
    m.app.Frames(1);
    EXPECT_EQ(m.Focused(), "Yes") << "the covered control hands the ring on";
    // Only the end is checked. Yes has no neighbour above, below or to the left, the first right
    // reaches No, and the second finds nothing beyond it.
    for (const char* key : {"up", "down", "left", "right", "right"}) m.Tap(key);
    EXPECT_EQ(m.Focused(), "No");
    platform::Destroy(dialog);
    m.app.Frames(2);
    // A is both the earlier focus and the top-left control, so either rule would give this result.
    EXPECT_EQ(m.Focused(), "A");
}

TEST(FocusNavigation, RootsLimitWhichControlsTakeTheFocus) {
    Menu m;
    GameObject* pause = MakeRect("Pause", m.canvas, {0, 0}, {600, 300});
    // Drive lies below and to the left of Resume, so the down and left presses further on point
    // towards it and only the roots keep the focus away.
    m.AddButton("Drive", {-400, -250});
    m.AddButton("Resume", {-100, 0}, pause);
    m.AddButton("Home", {100, 0}, pause);
    m.nav->roots = {pause};
    m.app.Frames(1);
    m.Tap("left");
    EXPECT_EQ(m.Focused(), "Resume");
    m.Tap("down");
    m.Tap("left");
    EXPECT_EQ(m.Focused(), "Resume") << "the control outside the roots never takes the focus";
    pause->SetActive(false);
    m.Tap("down");
    EXPECT_EQ(m.Focused(), "") << "nothing can take it while the roots are hidden";
}

TEST(FocusNavigation, SlidersAndDropDownsKeepSidewaysKeysForTheirValue) {
    Menu m;
    GameObject* sliderObject = MakeImage("Volume", m.canvas, {0, 100}, {300, 40});
    auto* slider = sliderObject->AddComponent<Slider>();
    // The range is 80 wide, so one step is 80 / 20 = 4 and the first right goes from -80 to -76.
    slider->minValue = -80.0f;
    slider->maxValue = 0.0f;
    slider->value = -80.0f;
    GameObject* dropObject = MakeImage("Quality", m.canvas, {0, -100}, {300, 60});
    auto* dropdown = dropObject->AddComponent<Dropdown>();
    dropdown->options = {"Low", "Medium", "High"};
    m.nav->firstSelected = sliderObject;
    m.app.Frames(1);
    m.Tap("right");
    ASSERT_EQ(m.Focused(), "Volume");
    m.Tap("right");
    EXPECT_FLOAT_EQ(slider->value, -76.0f) << "a twentieth of the range";
    // The first left returns to -80; the second would give -84 but stops at minValue.
    m.Tap("left");
    m.Tap("left");
    EXPECT_FLOAT_EQ(slider->value, -80.0f);
    m.Tap("down");
    ASSERT_EQ(m.Focused(), "Quality");
    // On the closed list a sideways key steps the value itself, here to index 1, "Medium".
    m.Tap("right");
    EXPECT_EQ(dropdown->value, 1);
    m.Tap("return");
    EXPECT_TRUE(dropdown->IsExpanded());
    m.Tap("down");
    EXPECT_EQ(dropdown->value, 2) << "the open list walks with up and down";
    EXPECT_TRUE(dropdown->IsExpanded());

    // Back closes the list and is used up; the next back is the scene's.
    m.app.input().keys = {"escape"};
    // The keys are set by hand because BackKeyDown is read in the frame of the press; Tap would
    // already have run the frame with the key up.
    m.app.Frames(1);
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_FALSE(FocusNavigation::BackKeyDown());
    m.app.input().keys.clear();
    m.app.Frames(1);
    m.app.input().keys = {"joystick button 1"};
    m.app.Frames(1);
    EXPECT_TRUE(FocusNavigation::BackKeyDown());
}

TEST(FocusNavigation, TheRingIsDrawnUnderTheFocusedControlUntilThePointerMoves) {
    Menu m;
    MakeGrid(m);
    // Counts everything drawn, not just the ring, so the ring shows as one more than `plain`.
    // CollectUI appends, hence a new vector for each call.
    auto ringCount = [] {
        std::vector<UiItem> items;
        CollectUI(items);
        return items.size();
    };
    const size_t plain = ringCount();
    m.Tap("right");
    ASSERT_EQ(m.Focused(), "A");
    std::vector<UiItem> items;
    CollectUI(items);
    ASSERT_EQ(items.size(), plain + 1);
    // The ring sits right before A's own image and is larger by its width on every side.
    const auto& ring = std::get<UiImage>(items[0]);
    const auto& button = std::get<UiImage>(items[1]);
    // The ring is 5 pixels wide: 10 more in width, and a left edge 5 further out.
    EXPECT_NEAR(ring.rect.width, button.rect.width + 10.0f, 1e-3f);
    EXPECT_NEAR(ring.rect.x, button.rect.x - 5.0f, 1e-3f);

    // This corner is clear of the grid, so it is the movement that hides the ring, not a hit on
    // another control.
    m.app.input().pointer = {10, 10};
    m.app.Frames(1);
    EXPECT_EQ(ringCount(), plain);
    EXPECT_EQ(m.Focused(), "A") << "the focus stays for the next key";
    m.Tap("right");
    EXPECT_EQ(m.Focused(), "A") << "the first key after the pointer only shows the ring";
    EXPECT_EQ(ringCount(), plain + 1);
}

}  // namespace railsite::test

// The pointer over the UI: what the raycast hits (order, blocking, groups, alpha threshold), and
// how presses, releases and clicks reach components.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIGraph.h"
#include "platform/ui/UITestSupport.h"

using namespace platform;
using namespace railsite::test;

namespace {

// Counts the pointer events that reach its object.
class PointerProbe final : public Behaviour {
public:
    int downs = 0, ups = 0, clicks = 0;
    // The probe handles press, release and click alike, so an object carrying it can take a whole
    // gesture from the handlers further up the hierarchy.
    void OnPointerDown(PointerEventData&) override { ++downs; }
    void OnPointerUp(PointerEventData&) override { ++ups; }
    void OnPointerClick(PointerEventData&) override { ++clicks; }
};

// `clicks` is captured by reference and belongs to the caller, so it must outlive any click on the
// button.
Button* MakeButton(const std::string& name, GameObject* parent, Vector2 position, Vector2 size, int& clicks) {
    GameObject* go = MakeImage(name, parent, position, size);
    auto* b = go->AddComponent<Button>();
    b->onClick.AddListener([&clicks] { ++clicks; });
    return b;
}

}  // namespace

TEST(UIPointer, PanelOverButtonBlocksUnlessItLetsPointersThrough) {
    struct Case {
        const char* name;
        bool panelRaycastTarget;
        // Whether the panel gets a CanvasGroup; without one, groupBlocks is not read.
        bool group;
        bool groupBlocks;
        bool panelActive;
        // Clicks that should reach Play, the button underneath the panel.
        int expectedClicks;
    };
    const Case cases[] = {
        {"opaque panel", true, false, false, true, 0},
        {"panel not a raycast target", false, false, false, true, 1},
        {"invisible group that blocks", true, true, true, true, 0},
        {"group that lets pointers through", true, true, false, true, 1},
        {"inactive panel", true, false, false, false, 1},
    };
    TestApp app;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* canvas = MakeCanvas();
        int clicks = 0;
        MakeButton("Play", canvas, {0, 0}, {200, 100}, clicks);
        // Added after Play and larger than it, so the panel lies on top and covers the whole
        // button.
        GameObject* panel = MakeImage("Panel", canvas, {0, 0}, {400, 400});
        panel->GetComponent<Image>()->raycastTarget = c.panelRaycastTarget;
        if (c.group) {
            auto* g = panel->AddComponent<CanvasGroup>();
            // Both group cases are fully transparent, yet one expects 0 clicks and the other 1:
            // blocksRaycasts decides, not visibility.
            g->alpha = 0.0f;
            g->blocksRaycasts = c.groupBlocks;
        }
        panel->SetActive(c.panelActive);
        Click(app, ScreenCentre());
        EXPECT_EQ(clicks, c.expectedClicks);
        // The canvas has to be gone before the next case builds its own, or the old button and
        // panel would lie at the same click point. It also goes while `clicks`, which its button
        // refers to, is still in scope.
        Destroy(canvas);
        app.Frames(1);
    }
}

TEST(UIPointer, ControlThatIsNotInteractableCatchesTheClickAndIgnoresIt) {
    TestApp app;
    GameObject* canvas = MakeCanvas();
    int below = 0, above = 0;
    // Both buttons are centred on the same point, so a press there could reach either; Above is on
    // top as the later sibling.
    MakeButton("Below", canvas, {0, 0}, {300, 300}, below);
    Button* top = MakeButton("Above", canvas, {0, 0}, {100, 100}, above);
    top->interactable = false;
    Click(app, ScreenCentre());
    EXPECT_EQ(above, 0);
    EXPECT_EQ(below, 0) << "the press must not fall through to the control underneath";
    EXPECT_EQ(top->currentSelectionState(), Selectable::SelectionState::Disabled);
    EXPECT_EQ(top->GetComponent<Image>()->tint(), top->disabledColor);

    top->interactable = true;
    // The group sits on the canvas, above both buttons, and overrules the button's own
    // interactable flag, which is true again.
    auto* group = canvas->AddComponent<CanvasGroup>();
    group->interactable = false;
    Click(app, ScreenCentre());
    EXPECT_EQ(above, 0) << "a group above switches interaction off";
    group->interactable = true;
    Click(app, ScreenCentre());
    // One click, not three: the presses ignored earlier are not made up for when interaction
    // returns.
    EXPECT_EQ(above, 1);
}

TEST(UIPointer, AlphaThresholdLetsClicksThroughTransparentPixels) {
    TestApp app;
    Application::dataPath = Fixture("ui/assets");
    GameObject* canvas = MakeCanvas();
    int below = 0, mask = 0;
    MakeButton("Below", canvas, {0, 0}, {400, 200}, below);
    // Left half of the picture is transparent, right half opaque.
    Button* masked = MakeButton("Masked", canvas, {0, 0}, {400, 200}, mask);
    auto* image = masked->GetComponent<Image>();
    image->sprite = "half_mask";

    image->alphaHitTestMinimumThreshold = 0.5f;
    // The button spans -200 to 200, so -100 and 100 are the middles of the transparent and the
    // opaque half. With the threshold at 0.5 the first click falls through to Below and the second
    // stays on Masked.
    Click(app, ScreenCentre({-100, 0}));
    Click(app, ScreenCentre({100, 0}));
    EXPECT_EQ(below, 1);
    EXPECT_EQ(mask, 1);

    image->alphaHitTestMinimumThreshold = 0.0f;  // the whole rectangle again
    // The same point as the first click, now taken by Masked: a threshold of 0 switches the alpha
    // test off.
    Click(app, ScreenCentre({-100, 0}));
    EXPECT_EQ(below, 1);
    EXPECT_EQ(mask, 2);
    EXPECT_EQ(app.log().Errors(), 0);
}

TEST(UIPointer, MissingSpriteIsReportedAndDrawnMagenta) {
    TestApp app;
    Application::dataPath = Fixture("ui/assets");
    GameObject* canvas = MakeCanvas();
    GameObject* go = MakeImage("Icon", canvas, {0, 0}, {50, 50});
    go->GetComponent<Image>()->sprite = "no_such_picture";
    go->GetComponent<Image>()->alphaHitTestMinimumThreshold = 0.5f;
    std::vector<UiItem> items;
    // Collected twice into one list. CollectUI appends, so the single image gives two items, while
    // the report must still appear just once.
    CollectUI(items);
    CollectUI(items);
    EXPECT_EQ(app.log().CountPrefix("UI sprite 'no_such_picture': cannot read"), 1) << "reported once";
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(std::get<UiImage>(items[0]).color, Color::Magenta());
    std::vector<RaycastResult> hits;
    UIGraph::Raycast(ScreenCentre(), hits);
    EXPECT_EQ(hits.size(), 1u) << "the placeholder has no alpha to test; the rectangle counts";
}

TEST(UIPointer, SpriteNamesThatLeaveTheTexturesFolderAreRefusedEvenWhenTheFileExists) {
    TestApp app;
    Application::dataPath = Fixture("ui/assets");
    const std::string inside = Fixture("ui/assets/textures/half_mask");
    GameObject* canvas = MakeCanvas();
    GameObject* go = MakeImage("Icon", canvas, {0, 0}, {50, 50});
    // Four forms to refuse: climbing out of the folder and back in, a ".." in the middle, a
    // leading slash before a full path, and an empty part between two slashes.
    for (const std::string& name : {std::string("../textures/half_mask"), std::string("sub/../half_mask"),
                                    std::string("/") + inside, std::string("sub//half_mask")}) {
        go->GetComponent<Image>()->sprite = name;
        // A new list for each name, because CollectUI appends and the size check expects just this
        // one image.
        std::vector<UiItem> items;
        CollectUI(items);
        EXPECT_EQ(app.log().CountPrefix("UI sprite '" + name + "' is not a file name inside the textures folder"), 1)
            << name;
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(std::get<UiImage>(items[0]).color, Color::Magenta()) << name;
    }
}

TEST(UIPointer, PressAndReleaseMustMeetOnTheSameHandler) {
    TestApp app;
    GameObject* canvas = MakeCanvas();
    GameObject* a = MakeImage("A", canvas, {-200, 0}, {100, 100});
    GameObject* b = MakeImage("B", canvas, {200, 0}, {100, 100});
    // A child at A's centre, so clicks there hit the label before A.
    GameObject* label = MakeRect("Label", a, {0, 0}, {60, 30});
    label->AddComponent<Text>()->text = "A";
    auto* probeA = a->AddComponent<PointerProbe>();
    auto* probeB = b->AddComponent<PointerProbe>();

    // Pressed on A and let go over B: A gets the down and the up, but no click is made, and B
    // hears nothing of either.
    Click(app, ScreenCentre({-200, 0}), ScreenCentre({200, 0}));
    EXPECT_EQ(probeA->downs, 1);
    EXPECT_EQ(probeA->ups, 1) << "the release goes to the object that took the press";
    EXPECT_EQ(probeA->clicks, 0);
    EXPECT_EQ(probeB->downs + probeB->ups + probeB->clicks, 0);

    // The label on top of A has no handler: A, up the hierarchy, handles it.
    Click(app, ScreenCentre({-200, 0}), ScreenCentre({-190, 5}));
    // The release was 10 pixels right and 5 up, still on the label, so a small movement does not
    // cost the click.
    EXPECT_EQ(probeA->clicks, 1);

    // The nearest handler wins: a handler on the label takes the press from A.
    auto* probeLabel = label->AddComponent<PointerProbe>();
    Click(app, ScreenCentre({-200, 0}));
    EXPECT_EQ(probeLabel->clicks, 1);
    // A keeps its earlier count: once the label has handled the click, it does not travel on up
    // the hierarchy.
    EXPECT_EQ(probeA->clicks, 1);
}

TEST(UIPointer, ClickedControlBecomesSelectedAndEmptySpaceClearsIt) {
    TestApp app;
    GameObject* events = app.Make("EventSystem");
    EventSystem* es = events->AddComponent<EventSystem>();
    ASSERT_EQ(EventSystem::current(), es);
    GameObject* canvas = MakeCanvas();
    int clicks = 0;
    Button* play = MakeButton("Play", canvas, {0, 0}, {100, 100}, clicks);
    GameObject* panel = MakeImage("Panel", canvas, {300, 0}, {100, 100});

    play->pressedColor = Color(0.5f, 0.5f, 0.5f, 1);
    // Press and release are written out instead of using Click, so the pressed tint can be checked
    // between the two frames.
    app.input().pointer = ScreenCentre();
    app.input().buttons = 1;
    app.Frames(1);
    EXPECT_EQ(play->GetComponent<Image>()->tint(), play->pressedColor);
    app.input().buttons = 0;
    app.Frames(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(es->currentSelectedGameObject(), play->gameObject());
    EXPECT_EQ(play->GetComponent<Image>()->tint(), play->highlightedColor) << "still under the pointer";
    EXPECT_TRUE(es->IsPointerOverGameObject());
    Click(app, ScreenCentre({300, 0}));
    EXPECT_EQ(es->currentSelectedGameObject(), nullptr) << "a panel is not selectable";
    EXPECT_EQ(play->GetComponent<Image>()->tint(), play->normalColor);
    // Selects Play again first, so that the empty selection afterwards can only come from the
    // click on empty space.
    Click(app, ScreenCentre());
    Click(app, ScreenCentre({-500, 300}));
    EXPECT_EQ(es->currentSelectedGameObject(), nullptr);
    EXPECT_FALSE(es->IsPointerOverGameObject());
    (void)panel;
}

TEST(UIPointer, RaycastOrderFollowsSortingOrderThenHierarchy) {
    TestApp app;
    GameObject* first = MakeCanvas("First");
    GameObject* second = MakeCanvas("Second");
    GameObject* a = MakeImage("A", first, {0, 0}, {100, 100});
    GameObject* aChild = MakeImage("AChild", a, {0, 0}, {50, 50});
    GameObject* b = MakeImage("B", second, {0, 0}, {100, 100});

    // Hits come topmost first. Raycast refills the list instead of adding to it, so `hits` is
    // reused below and still holds 3 after the second call.
    std::vector<RaycastResult> hits;
    UIGraph::Raycast(ScreenCentre(), hits);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].gameObject, b) << "later canvas of the same order is on top";
    EXPECT_EQ(hits[1].gameObject, aChild) << "children are on top of their parent";
    EXPECT_EQ(hits[2].gameObject, a);
    EXPECT_GT(hits[0].depth, hits[1].depth);

    // The higher order lifts the whole First canvas above Second: AChild, A, then B last, although
    // Second was made later.
    first->GetComponent<Canvas>()->sortingOrder = 5;
    UIGraph::Raycast(ScreenCentre(), hits);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].gameObject, aChild);
    EXPECT_EQ(hits[2].gameObject, b);

    // Later siblings are on top; moving one to the front changes the order.
    GameObject* c = MakeImage("C", first, {0, 0}, {100, 100});
    UIGraph::Raycast(ScreenCentre(), hits);
    EXPECT_EQ(hits[0].gameObject, c);
    // As first sibling, C drops below A and its child, which puts AChild back on top.
    c->transform()->SetAsFirstSibling();
    UIGraph::Raycast(ScreenCentre(), hits);
    EXPECT_EQ(hits[0].gameObject, aChild);

    std::vector<UiItem> items;
    CollectUI(items);
    ASSERT_EQ(items.size(), 4u) << "painter's order is the raycast order reversed";
}

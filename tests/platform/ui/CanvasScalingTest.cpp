// How a canvas maps its reference resolution to other screen sizes, where anchored rectangles land,
// and what the draw list carries (scaled sizes, group alpha, fill, text).
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIGraph.h"
#include "platform/ui/UITestSupport.h"

using namespace platform;
using namespace railsite::test;

TEST(CanvasScaling, ScaleFactorMatchesWidthHeightOrABlend) {
    TestApp app;
    ScreenSizeGuard guard;
    auto* canvas = MakeCanvas()->GetComponent<Canvas>();
    struct Case {
        int width, height;
        float match;
        float expected;
    };
    // Match 0 takes the width ratio and 1 the height ratio. For 1920x720 these are 1.5 and 1, and
    // halfway gives sqrt(1.5), about 1.225, where a plain average would give 1.25. For 640x1440
    // the ratios 0.5 and 2 cancel out to 1.
    const Case cases[] = {
        {1280, 720, 0.0f, 1.0f}, {1920, 1080, 0.0f, 1.5f},           {1920, 720, 0.0f, 1.5f},
        {1920, 720, 1.0f, 1.0f}, {1920, 720, 0.5f, std::sqrt(1.5f)},  // logarithmic blend
        {640, 1440, 0.5f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " match " << c.match);
        Screen::width = c.width;
        Screen::height = c.height;
        canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->ScaleFactor(), c.expected, 1e-5f);
    }
    // The screen is still 640x1440 from the last case, but in this mode the result is the set
    // factor alone.
    canvas->uiScaleMode = CanvasScaleMode::ConstantPixelSize;
    canvas->scaleFactor = 2.0f;
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 2.0f);
}

TEST(CanvasScaling, AnchoredRectanglesLandOnTheLargerScreen) {
    TestApp app;
    ScreenSizeGuard guard;
    Screen::width = 1920;
    Screen::height = 1080;
    GameObject* canvas = MakeCanvas();
    GameObject* corner = MakeImage("Corner", canvas, {-20, -20}, {100, 50});
    auto* rt = corner->GetComponent<RectTransform>();
    // With anchors and pivot all in the top right corner, the position (-20, -20) is the inset of
    // the image's own corner: 20 * 1.5 = 30 pixels from each edge.
    rt->anchorMin = rt->anchorMax = rt->pivot = Vector2(1, 1);
    GameObject* bar = MakeImage("Bar", canvas, {0, 10}, {-40, 30});
    auto* barRect = bar->GetComponent<RectTransform>();
    barRect->anchorMin = {0, 0};
    // Anchors that span the width make the size's x a difference from the parent: 1280 - 40 = 1240
    // units, or 1860 pixels.
    barRect->anchorMax = {1, 0};
    barRect->pivot = {0.5f, 0};
    GameObject* child = MakeImage("Child", corner, {0, 0}, {20, 20});
    // The image's own scale multiplies the canvas's, so 100 units become 100 * 2 * 1.5 = 300
    // pixels.
    corner->transform()->SetLocalScale({2, 2, 1});

    EXPECT_EQ(rt->GetScreenRect(), (ScreenRect{1920 - 30 - 300, 1080 - 30 - 150, 300, 150}))
        << "scaled about its pivot by its own scale and the canvas's";
    EXPECT_EQ(barRect->GetScreenRect(), (ScreenRect{30, 15, 1920 - 60, 45})) << "stretched across the bottom";
    const ScreenRect c = child->GetComponent<RectTransform>()->GetScreenRect();
    // The child inherits its parent's scale, 20 * 2 * 1.5 = 60, and stays centred on it.
    EXPECT_FLOAT_EQ(c.width, 60.0f);
    EXPECT_FLOAT_EQ(c.x + c.width * 0.5f, 1920 - 30 - 150);
    // The local rectangle is measured from the pivot in unscaled units, so neither scale shows
    // here.
    EXPECT_EQ(rt->rect(), (ScreenRect{-100, -50, 100, 50}));

    // Moving the Transform in code moves the rectangle, and the anchored position follows.
    corner->transform()->SetLocalScale({1, 1, 1});
    // The move is in reference units: 100 of them shift the rectangle by 150 pixels and take the
    // anchored x from -20 to -120.
    corner->transform()->SetLocalPosition(corner->transform()->localPosition() + Vector3(-100, 0, 0));
    EXPECT_FLOAT_EQ(rt->GetScreenRect().x, 1920 - 30 - 150 - 150);
    EXPECT_FLOAT_EQ(rt->anchoredPosition.x, -120.0f);
}

TEST(CanvasScaling, DrawListCarriesScaleAlphaFillAndText) {
    TestApp app;
    ScreenSizeGuard guard;
    Screen::width = 2560;
    Screen::height = 1440;
    GameObject* canvas = MakeCanvas();
    GameObject* panel = MakeImage("Panel", canvas, {0, 0}, {400, 300});
    // Group alpha multiplies into the graphics below it: the panel ends at 0.5 and the bar at 0.8
    // * 0.5 = 0.4.
    panel->AddComponent<CanvasGroup>()->alpha = 0.5f;
    GameObject* bar = MakeImage("Bar", panel, {0, 0}, {200, 20});
    auto* image = bar->GetComponent<Image>();
    image->type = ImageType::Filled;
    image->fillMethod = ImageFillMethod::Radial360;
    image->fillAmount = 0.25f;
    image->color = Color(1, 0, 0, 0.8f);
    GameObject* label = MakeRect("Label", panel, {0, 100}, {300, 40});
    auto* text = label->AddComponent<Text>();
    text->text = "Level 3";
    text->fontSize = 20;
    GameObject* hidden = MakeImage("Hidden", panel, {0, 0}, {10, 10});
    hidden->GetComponent<Image>()->color = Color::Clear();

    std::vector<UiItem> items;
    int lookups = 0;
    // The callback counts its calls, so a lookup for an image without a sprite would be noticed.
    CollectUI(items, [&lookups](const Sprite&) { return ++lookups; });
    // An ASSERT, because the lines below index into the list.
    ASSERT_EQ(items.size(), 3u) << "fully transparent graphics draw nothing";
    // A parent comes before its children, and siblings keep their creation order: panel, bar,
    // label.
    const auto& back = std::get<UiImage>(items[0]);
    EXPECT_EQ(back.rect, (ScreenRect{1280 - 400, 720 - 300, 800, 600}));
    EXPECT_FLOAT_EQ(back.color.a, 0.5f);
    const auto& fill = std::get<UiImage>(items[1]);
    EXPECT_EQ(fill.fillMethod, FillMethod::Radial360);
    EXPECT_FLOAT_EQ(fill.fillAmount, 0.25f);
    EXPECT_FLOAT_EQ(fill.color.a, 0.4f);
    EXPECT_EQ(fill.texture, 0);
    EXPECT_EQ(lookups, 0) << "no sprite, no texture";
    const auto& run = std::get<UiText>(items[2]);
    EXPECT_EQ(run.text, "Level 3");
    // The font size is already in screen pixels, 20 * 2.
    EXPECT_FLOAT_EQ(run.fontSize, 40.0f);
    EXPECT_EQ(run.alignment, TextAlignment::MiddleCenter);

    text->bestFit = true;
    text->fontSize = 60;  // too tall for a 40 reference pixel high label
    // CollectUI appends without clearing, so the second pass fills items 3 to 5 and the label is
    // at 5.
    CollectUI(items, {});
    // Without best fit the size would be 60 * 2 = 120. Dividing by 2 returns to reference units,
    // where the measured text must fit the 40 unit height.
    EXPECT_LT(std::get<UiText>(items[5]).fontSize, 120.0f);
    EXPECT_LE(Text::Measure("Level 3", std::get<UiText>(items[5]).fontSize / 2.0f, false).y, 40.0f);
}

// Icon ads: the icon cycle against a loopback picture server, the press, and what a hostile
// server may send instead of pictures.
#include <gtest/gtest.h>

#include <stb/stb_image_write.h>

#include <vector>

#include "ads/AdInitializer.h"
#include "ads/IconAdHandler.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Time.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/LoopbackServer.h"

using namespace railsite;
using namespace railsite::test;

namespace {

/// A PNG of one colour, `width` x `height` pixels.
std::string Png(int width, int height, uint8_t shade) {
    // One value fills all four channels, so the shade sets the opacity too: `Png(64, 64, 0)` is
    // fully transparent.
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4, shade);
    std::string out;
    // stb may hand over the encoded bytes in several pieces, so each call appends. The lambda
    // captures nothing, as it must to become a plain function pointer, and reaches the string
    // through `context`.
    stbi_write_png_to_func([](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
    }, &out, width, height, 4, rgba.data(), width * 4);
    return out;
}

/// The icon ad as a game event shows it: an instance of the shipped prefab.
IconAdHandler* ShowIcon() {
    std::string error;
    const platform::GameObject* prefab = platform::SceneLoader::GetPrefab("IconAd", error);
    EXPECT_NE(prefab, nullptr) << error;
    return platform::Instantiate(prefab)->GetComponentInChildren<IconAdHandler>();
}

// Runs one full round of three icons and the first step of the next, timing each change, then
// presses the icon that is showing.
TEST(IconAds, ThreeIconsTakeTurnsEveryDelayPlusTheDownloadAndComeRound) {
    TestApp app;
    LoopbackServer server;
    const std::vector<std::string> names = {"excavator", "dumper", "roller"};
    for (size_t i = 0; i < names.size(); ++i) {
        // The widths are 64, 80 and 96, so a picture's width tells which icon it belongs to.
        server.Put("icons/" + names[i] + ".png", Png(64 + 16 * static_cast<int>(i), 64, 40));
        AdInitializer::Icons.push_back(
            {server.base() + "/icons/" + names[i] + ".png", "https://play.google.com/store/apps/details?id=" + names[i]});
    }
    // The icon list and the delay are static settings, so both are filled in before the prefab is
    // instantiated; the handler's own `DelayPerAd` is checked after one frame.
    AdInitializer::DelayPerIconAd = 5.0f;
    IconAdHandler* handler = ShowIcon();
    app.Frames(1);
    ASSERT_EQ(handler->DelayPerAd, 5.0f);
    EXPECT_EQ(handler->icon->color.a, 0.0f) << "transparent until the first picture arrives";
    handler->IconAdDidPressed();
    EXPECT_EQ(app.log().CountPrefix(" Opening URL  "), 0) << "nothing to open before the first icon";

    std::vector<float> shownAt;
    std::vector<int> shown;
    for (int turn = 0; turn < 4; ++turn) {
        // One "Done" line is logged for each picture shown, so turn 0 waits for the first line and
        // turn 3 for the fourth. The limit of 20 leaves room for the 5 second delay, and the
        // assert ends the test if the cycle stalls.
        ASSERT_TRUE(StepUntil(app, [&] { return app.log().CountPrefix("Done Icon From URL ") > turn; }, 20.0)) << turn;
        shownAt.push_back(platform::Time::time);
        shown.push_back(handler->currentshowingiconindex);
    }
    // Four turns over three icons are needed to see the index wrap from 2 back to 0.
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 0}));
    for (size_t i = 1; i < shownAt.size(); ++i) {
        // The delay is the lower bound because the download comes on top of it; from a loopback
        // server that adds less than a second.
        EXPECT_GE(shownAt[i] - shownAt[i - 1], 5.0f) << i;
        EXPECT_LT(shownAt[i] - shownAt[i - 1], 6.0f) << i;
    }
    EXPECT_EQ(handler->icon->color.a, 1.0f);
    // The fourth turn shows icon 0 again, whose picture is 64 + 16 * 0 = 64 pixels wide. The
    // rectangle takes the picture's size.
    EXPECT_EQ(handler->icon->GetSprite()->width, 64);
    EXPECT_EQ(handler->icon->GetComponent<platform::RectTransform>()->sizeDelta, platform::Vector2(64, 64));

    // The press follows the index now showing, 0, so it opens the excavator link. Both the
    // handler's own line and the platform's `OpenURL` line are expected.
    handler->IconAdDidPressed();
    EXPECT_TRUE(app.log().Contains(" Opening URL  https://play.google.com/store/apps/details?id=excavator"));
    EXPECT_TRUE(app.log().Contains("OpenURL: https://play.google.com/store/apps/details?id=excavator"));
}

// Five entries that must be passed over stand before the single usable one, so reaching the last
// proves that no failure ends the cycle.
TEST(IconAds, WhatIsNotAPictureShowsNothingAndTheCycleGoesOn) {
    TestApp app;
    LoopbackServer server;
    server.Put("icons/text.png", "this is not a picture");
    // This is a well-formed PNG, turned down for its dimensions, which is why it gets a message of
    // its own and not a "bad image" line.
    server.Put("icons/wide.png", Png(2048, 4, 200));
    server.Put("icons/good.png", Png(32, 32, 90));
    std::string bomb = Png(64, 64, 0);  // claims 100000 pixels a side in a few bytes
    // A PNG has 8 bytes of signature, then 4 of length and 4 of chunk type, so the width starts at
    // byte 16 and the height at byte 20, both big-endian: 0x000186a0 is 100000. The length 8 is
    // passed explicitly because the literal contains zero bytes, which would otherwise end the
    // string at once.
    bomb.replace(16, 8, std::string("\x00\x01\x86\xa0\x00\x01\x86\xa0", 8));
    server.Put("icons/bomb.png", bomb);
    AdInitializer::Icons = {
        {server.base() + "/icons/text.png", "https://play.google.com/store/apps/details?id=a"},
        {"file:///etc/passwd", "https://play.google.com/store/apps/details?id=b"},
        {server.base() + "/oversize", "https://play.google.com/store/apps/details?id=c"},
        {server.base() + "/icons/wide.png", "https://play.google.com/store/apps/details?id=d"},
        {server.base() + "/icons/bomb.png", "https://play.google.com/store/apps/details?id=e"},
        {server.base() + "/icons/good.png", "file:///etc/passwd; rm -rf ~"},
    };
    // Half a second a turn keeps all six entries well inside the limit of 20.
    AdInitializer::DelayPerIconAd = 0.5f;
    IconAdHandler* handler = ShowIcon();
    ASSERT_TRUE(StepUntil(app, [&] { return app.log().CountPrefix("Done Icon From URL ") > 0; }, 20.0));
    EXPECT_EQ(handler->currentshowingiconindex, 5) << "only the last one is a picture";
    EXPECT_EQ(app.log().CountPrefix("bad image (claims 100000x100000 pixels"), 1);
    EXPECT_EQ(app.log().CountPrefix("Icon Ad picture 2048x4 from "), 1);
    // The count is by prefix, so these three include the line about the claimed size that was
    // checked above.
    EXPECT_EQ(app.log().CountPrefix("bad image"), 3) << ::testing::PrintToString(app.log().Texts());
    EXPECT_EQ(app.log().CountPrefix("bad address"), 1) << ::testing::PrintToString(app.log().Texts());

    // Its store link is not a web address: the press opens nothing.
    app.log().Clear();
    // The log was cleared first, so the counts below come from this press alone. The icon showing
    // is index 5, whose link starts with `file:`.
    handler->IconAdDidPressed();
    EXPECT_EQ(app.log().CountPrefix("OpenURL: "), 0);
    EXPECT_EQ(app.log().CountPrefix("OpenURL refused"), 1);

    // Without icons the cycle ends at once.
    AdInitializer::Icons.clear();
    // A second instance is made because the list is now empty from the start of its cycle.
    ShowIcon();
    app.Frames(2);
    EXPECT_TRUE(app.log().Contains("No Icon Ads In The Settings"));
}

}  // namespace

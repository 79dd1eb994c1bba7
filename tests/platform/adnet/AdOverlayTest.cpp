// The full-screen ad: what it shows, how it holds the game while up, and every way to close it.
#include <gtest/gtest.h>

#include "platform/adnet/AdmobInterstitial.h"
#include "platform/adnet/TovrelAd.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Time.h"
#include "platform/core/InputState.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusNavigation.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UITestSupport.h"
#include "platform/adnet/AdnetTestSupport.h"

using namespace platform;

namespace railsite::test {
namespace {

/// What game code sees of the input while it runs.
class InputWatcher final : public Behaviour {
public:
    int escapeDowns = 0;
    int framesWithW = 0;
    void Update() override {
        // Edge and level are told apart: GetKeyDown reports the press alone, while GetKey is true
        // in each frame the key is held. The || counts a frame once even when both the key and the
        // back request report.
        if (Input::GetKeyDown("escape") || FocusNavigation::BackKeyDown()) ++escapeDowns;
        if (Input::GetKey("w")) ++framesWithW;
    }
};

// Reads a label under the overlay. A missing object gives "<not shown>", so a failed comparison
// prints a readable text instead of dereferencing null. The object named must carry a Text
// component, as that is not checked.
std::string TextAt(const std::string& child) {
    GameObject* go = Overlay(child);
    return go ? go->GetComponent<Text>()->text : std::string("<not shown>");
}

float MasterDecibels() {
    float db = 0.0f;
    AudioDevice::Get().GetFloat("MasterVolume", db);
    return db;
}

enum class CloseWay { ClickByPath, Tap, Escape, GamepadA, GamepadB };

// Indexes the names by the enum's value, so both lists must keep the same order and length. The
// names become part of the test names, where gtest accepts letters, digits and underscores only.
std::string WayName(CloseWay way) {
    const char* names[] = {"ClickByPath", "Tap", "Escape", "GamepadA", "GamepadB"};
    return names[static_cast<int>(way)];
}

class AdOverlayClose : public ::testing::TestWithParam<CloseWay> {};

// Carries out one way of closing and runs the frames it needs. It may be called before the close
// button exists: Tap then presses the screen centre. Keys are held for exactly one frame and then
// released, so GamepadB is "joystick button 1" down for one frame and up in the next.
void Answer(TestApp& app, CloseWay way) {
    switch (way) {
        case CloseWay::ClickByPath: app.input().clickPath = "/AdOverlay/Close"; app.Frames(2); break;
        case CloseWay::Tap: Click(app, Overlay("Close") ? CentreOf(*Overlay("Close")) : ScreenCentre()); break;
        case CloseWay::Escape:
        case CloseWay::GamepadA:
        case CloseWay::GamepadB: {
            const char* key = way == CloseWay::Escape ? "escape"
                              : way == CloseWay::GamepadA ? "joystick button 0" : "joystick button 1";
            app.input().keys.insert(key);
            app.Frames(1);
            app.input().keys.erase(key);
            break;
        }
    }
    // The ad's closing reaches its owner on the next frame.
    app.Frames(1);
}

// Follows one ad from load to close, with a watcher and a full-size button standing in for the
// game. While the ad is up, the clock, the keys and the button must stay still; after the close
// everything returns, and neither watcher nor button has noticed the closing input.
TEST_P(AdOverlayClose, HoldsTheGameUntilClosedAndGivesItBackWithoutTheClosingInput) {
    TestApp app;
    TuneAdNetworks();
    auto* watcher = app.Make("Watcher")->AddComponent<InputWatcher>();
    // A game button under the ad must not hear the taps meant for the ad.
    GameObject* canvas = MakeCanvas();
    int gamePresses = 0;
    MakeImage("Game Button", canvas, {0, 0}, {1280, 720})->AddComponent<Button>()->onClick.AddListener([&] { ++gamePresses; });

    auto ad = AdmobInterstitial::Create("ca-app-pub-test/1");
    int closed = 0;
    ad->OnAdClosed = [&] { ++closed; };
    ad->LoadAd(AdRequest{});
    // The tuned networks fill after 1 s, so 1.1 s leaves a small margin.
    app.Seconds(1.1f);
    ASSERT_TRUE(ad->IsLoaded());

    // W is held before the ad opens, so a watcher that still ran would go on counting frames.
    app.input().keys.insert("w");
    ad->Show();
    app.Frames(1);
    ASSERT_NE(Overlay(), nullptr);
    EXPECT_EQ(TextAt("Box/Title"), "Admob");
    EXPECT_EQ(TextAt("Box/Test Ad"), "test ad");
    EXPECT_EQ(Overlay("Close"), nullptr) << "the close button waits a few seconds";
    EXPECT_EQ(TextAt("Box/Countdown"), "You can close this ad in 2 s");

    // Baselines are taken with the ad already up, so the frames from here on must add nothing to
    // them.
    const float gameTime = Time::time;
    const int wBefore = watcher->framesWithW;
    if (GetParam() != CloseWay::ClickByPath) Answer(app, GetParam());  // too early: nothing to close yet
    // At 60 frames a second this is the 2 s the close button waits. Game time stands still
    // meanwhile, so the countdown cannot depend on Time::time.
    app.Frames(120);
    EXPECT_EQ(Time::time, gameTime);
    EXPECT_EQ(watcher->framesWithW, wBefore);
    EXPECT_TRUE(app.engine().IsPaused());
    EXPECT_LE(MasterDecibels(), MixerGroupTree::kMinDecibels);
    ASSERT_NE(Overlay("Close"), nullptr);
    EXPECT_EQ(closed, 0);

    app.input().keys.erase("w");
    Answer(app, GetParam());
    EXPECT_EQ(Overlay(), nullptr);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(app.engine().IsPaused());
    EXPECT_FLOAT_EQ(MasterDecibels(), 0.0f);
    EXPECT_EQ(watcher->escapeDowns, 0) << "the key that closed the ad belongs to the ad";
    EXPECT_EQ(gamePresses, 0);
    EXPECT_FALSE(ad->IsLoaded()) << "an ad shows once";
    // The clock is compared only after further frames, which shows that the game really runs
    // again.
    app.Frames(2);
    EXPECT_GT(Time::time, gameTime);
    EXPECT_EQ(app.log().Errors(), 0) << ::testing::PrintToString(app.log().Texts());
}

INSTANTIATE_TEST_SUITE_P(Ways, AdOverlayClose,
                         ::testing::Values(CloseWay::ClickByPath, CloseWay::Tap, CloseWay::Escape, CloseWay::GamepadA,
                                           CloseWay::GamepadB),
                         [](const auto& info) { return WayName(info.param); });

TEST(AdOverlay, RewardedVideoCountsDownOffersSkipAndFinishesOnlyAtTheEnd) {
    TestApp app;
    TuneAdNetworks();
    TovrelAd::Initialize("1234567");
    app.Seconds(1.1f);
    ASSERT_TRUE(TovrelAd::IsReady(TovrelAd::kRewardedPlacement));

    // Collects the results of both shows through the same callback, so comparing the whole vector
    // also proves that no result is reported twice.
    std::vector<ShowResult> results;
    ShowOptions options;
    options.resultCallback = [&](ShowResult r) { results.push_back(r); };

    // Skipped: the skip button comes after 2 s; Escape before that does nothing.
    TovrelAd::Show(TovrelAd::kRewardedPlacement, options);
    app.Frames(1);
    EXPECT_EQ(TextAt("Box/Countdown"), "Video ends in 6 s");
    EXPECT_NE(TextAt("Box/Caption").find("Rewarded"), std::string::npos);
    // Escape goes down in the second frame, long before the 2 s skip delay has passed, and must
    // leave the ad open.
    app.input().keys.insert("escape");
    app.Frames(1);
    app.input().keys.clear();
    EXPECT_NE(Overlay(), nullptr);
    EXPECT_EQ(Overlay("Skip"), nullptr);
    app.Frames(120);
    ASSERT_NE(Overlay("Skip"), nullptr);
    // Before the video ends, only Skip is offered; Close would stand for a finished video.
    EXPECT_EQ(Overlay("Close"), nullptr);
    app.input().clickPath = "/AdOverlay/Skip";
    app.Frames(3);
    EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Skipped});

    // The placement loads again on its own; watched to the end, the video offers only to close.
    EXPECT_FALSE(TovrelAd::IsReady(TovrelAd::kRewardedPlacement));
    app.Seconds(1.1f);
    ASSERT_TRUE(TovrelAd::IsReady(TovrelAd::kRewardedPlacement));
    TovrelAd::Show(TovrelAd::kRewardedPlacement, options);
    // The rewarded video lasts 6 s, so 360 frames play it and two more let the finished state
    // appear.
    app.Frames(6 * 60 + 2);
    EXPECT_EQ(Overlay("Skip"), nullptr);
    ASSERT_NE(Overlay("Close"), nullptr);
    EXPECT_EQ(TextAt("Box/Countdown"), "Video finished");
    app.input().clickPath = "/AdOverlay/Close";
    app.Frames(3);
    EXPECT_EQ(results, (std::vector<ShowResult>{ShowResult::Skipped, ShowResult::Finished}));
}

// The second Show is refused while the first ad is up. The single Failed belongs to that refusal,
// since the first ad is still open and has reported nothing. The overlay must also outlive the
// scene load requested beneath it.
TEST(AdOverlay, OneAdAtATimeAndSceneLoadsUnderneathKeepIt) {
    TestApp app;
    TuneAdNetworks();
    TovrelAd::Initialize("1234567");
    app.Seconds(1.1f);
    std::vector<ShowResult> results;
    ShowOptions options;
    options.resultCallback = [&](ShowResult r) { results.push_back(r); };
    TovrelAd::Show(TovrelAd::kDefaultPlacement, options);
    TovrelAd::Show(TovrelAd::kRewardedPlacement, options);
    app.engine().RequestSceneLoad("LevelSelection");
    app.Frames(2);
    EXPECT_NE(Overlay(), nullptr);
    EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Failed}) << "the second show reports a failure";
    EXPECT_EQ(app.log().CountPrefix("TovrelAd: an ad is already on screen"), 1);
}

}  // namespace
}  // namespace railsite::test

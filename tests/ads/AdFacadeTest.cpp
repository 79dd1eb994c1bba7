// The ad facade: start-up in order and once, banners with their fallback, removed ads, rewarded
// video, the Admob interstitial's reload, and the outside links.
#include <gtest/gtest.h>

#include <filesystem>

#include "ads/AdInitializer.h"
#include "ads/FacadeTestSupport.h"
#include "ads/WatchVideoGetCoins.h"
#include "platform/adnet/AdmobBanner.h"
#include "platform/adnet/AdmobInterstitial.h"
#include "platform/adnet/AppLovin.h"
#include "platform/adnet/TovrelAd.h"
#include "platform/adnet/AdnetTestSupport.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "progress/TULKSettings.h"

using namespace railsite;
using namespace railsite::test;
using platform::PlayerPrefs;

namespace {

/// Starts a facade as the first scene does (no settings server: the local documents apply) and
/// steps until the networks are up.
AdInitializer* StartFacade(TestApp& app) {
    auto* facade = app.Make("AdInitializer")->AddComponent<AdInitializer>();
    // Stops as soon as the last start-up line appears; 30 frames bound the wait, so a start-up
    // that hangs fails the check below instead of looping for ever.
    for (int i = 0; i < 30 && !app.log().Contains("All Ads Are Loaded"); ++i) app.Frames(1);
    EXPECT_TRUE(app.log().Contains("All Ads Are Loaded"));
    return facade;
}

/// The lines of `log` among `wanted`, in the order they came.
std::vector<std::string> Picked(const platform::LogCapture& log, const std::vector<std::string>& wanted) {
    std::vector<std::string> out;
    for (const auto& line : log.Lines()) {
        // Whole lines are compared, and a line that comes twice is kept twice.
        for (const auto& w : wanted) {
            if (line.text == w) out.push_back(w);
        }
    }
    return out;
}

TEST(AdFacade, StartsUpInOrderOnceAndOutlivesTheFirstScene) {
    TestApp app;
    TuneAdNetworks();
    StartFacade(app);
    const std::vector<std::string> order = {
        "Tryng Onlien File Read",
        "Ads Are Initialized False",
        "Will Initialize ads now",
        "Delay in Ads45",
        "All Ad Ids Are Initialized",
        "Register Flurry API Key K7Q2M9X4B8T1W6Z3N5P0",
        "Adinitializer Initialized True",
        "Initializing Ads",
        "Creating Admob Interstetial",
        "Requesting Banner",
        "All Ads Are Loaded",
    };
    // Equality checks more than the sequence: a step that is missing or runs twice changes the
    // list as well.
    EXPECT_EQ(Picked(app.log(), order), order);
    EXPECT_TRUE(AdInitializer::initialized);
    // The same 45 as in the delay line above, now as the value that paces the requests.
    EXPECT_EQ(AdInitializer::AD_SHOW_DELAY, 45.0f);
    EXPECT_TRUE(platform::TovrelAd::isInitialized());

    // The networks load on their own clock; the AppLovin banner is the one shown.
    app.Seconds(1.1f);
    EXPECT_TRUE(platform::AppLovin::IsBannerOnScreen());
    EXPECT_FALSE(AdInitializer::bannerView->IsOnScreen());
    EXPECT_TRUE(AdInitializer::interstitial->IsLoaded());

    // A later scene with a facade of its own: it takes over, nothing starts again.
    app.engine().RequestSceneLoad("LevelSelection");
    // Lets the requested load take place before the second facade is made, so that one belongs to
    // the later scene.
    app.Frames(1);
    auto* later = app.Make("AdInitializer")->AddComponent<AdInitializer>();
    app.Frames(2);
    EXPECT_EQ(AdInitializer::intance.Get(), later);
    // Still one of each after two more frames, counted over the whole log, so the second facade
    // did not repeat the start-up.
    EXPECT_EQ(app.log().Count("Will Initialize ads now"), 1);
    EXPECT_EQ(app.log().Count("Tryng Onlien File Read"), 1);
    int facades = 0;
    for (auto& go : app.engine().Objects()) facades += go->GetComponent<AdInitializer>() != nullptr;
    EXPECT_EQ(facades, 2) << "the first facade's object stays for its routines";
}

// The purchase is stored before the facade starts, so the start-up has to leave the Admob objects
// null and the later hide and show calls have to cope with that.
TEST(AdFacade, RemovedAdsBeforeStartUpLeaveNoAdmobBannerAndHidingCopes) {
    TestApp app;
    TuneAdNetworks();
    PlayerPrefs::SetInt("RemoveAds", 1);
    StartFacade(app);
    EXPECT_FALSE(app.log().Contains("Initializing Ads"));
    EXPECT_EQ(AdInitializer::bannerView, nullptr);
    EXPECT_EQ(AdInitializer::interstitial, nullptr);
    EXPECT_FALSE(platform::TovrelAd::isInitialized());
    AdInitializer::HideBannerView();
    EXPECT_EQ(app.log().Count("Exception Hiding Banner"), 1);
    AdInitializer::ShowBannerView();
    // Waits as long as a banner needs to load elsewhere in these tests; checked at once, a missing
    // banner would prove nothing.
    app.Seconds(1.1f);
    EXPECT_FALSE(platform::AppLovin::IsBannerOnScreen()) << "a player who bought the removal sees no banner";
}

TEST(AdFacade, EachBannerFallsBackToTheOther) {
    for (const char* failing : {"Admob", "AppLovin"}) {
        TestApp app;
        // A fill rate of 0 makes one network's banners fail each time while the other's load.
        TuneAdNetworks(1.0f, [&](platform::AdNetworkProfile& p) { p.bannerFillRate = p.name == failing ? 0.0f : 1.0f; });
        StartFacade(app);
        app.Seconds(1.2f);
        const bool admobFailed = std::string(failing) == "Admob";
        // Exactly one banner is on screen in each run: AppLovin's when Admob fails, Admob's when
        // AppLovin fails.
        EXPECT_EQ(platform::AppLovin::IsBannerOnScreen(), admobFailed) << failing;
        EXPECT_EQ(AdInitializer::bannerView->IsOnScreen(), !admobFailed) << failing;
        EXPECT_EQ(app.log().Count("AppLovin Banner Failed, Trying Admob Banner"), admobFailed ? 0 : 1);
        EXPECT_EQ(app.log().CountPrefix("Admob Banner Failed To Load (No fill)"), admobFailed ? 1 : 0);

        // The gameplay scene starts: no banner over the level.
        AdInitializer::StartGamePlay();
        EXPECT_FALSE(platform::AppLovin::IsBannerOnScreen());
        EXPECT_FALSE(AdInitializer::bannerView->IsOnScreen());
    }
}

// The first viewing is skipped after 3 seconds and must pay nothing; the second is closed after
// just over 6 and must pay 1000. Since the total is 0 in between, all the coins come from the
// second.
TEST(AdFacade, RewardedVideoPaysOnlyWhenWatchedToTheEnd) {
    TestApp app;
    TuneAdNetworks();
    StartFacade(app);
    platform::GameObject* button = app.Make("Watch Video");
    auto* watch = app.Make("Video Offer")->AddComponent<WatchVideoGetCoins>();
    watch->UI = button;
    app.Frames(1);
    EXPECT_FALSE(button->activeSelf()) << "no video is loaded yet";
    app.Seconds(1.1f);
    ASSERT_TRUE(button->activeSelf());
    ASSERT_TRUE(watch->CanShow);

    watch->WatchVideoAndGetCoins();
    app.Frames(3 * 60);
    // The click takes effect in the frames that follow, so the results are read only after them.
    app.input().clickPath = "/AdOverlay/Skip";
    app.Frames(3);
    EXPECT_EQ(PlayerPrefs::GetInt("TotalCoins"), 0);
    EXPECT_TRUE(app.log().Contains("The ad was skipped before reaching the end."));
    EXPECT_FALSE(button->activeSelf()) << "the next video is loading";

    // Gives the next video time to load before it is asked for.
    app.Seconds(1.1f);
    watch->WatchVideoAndGetCoins();
    // 365 frames are a little over 6 seconds, enough for the video to reach its end and be closed.
    app.Frames(6 * 60 + 5);
    app.input().clickPath = "/AdOverlay/Close";
    app.Frames(3);
    EXPECT_EQ(PlayerPrefs::GetInt("TotalCoins"), 1000);
    EXPECT_TRUE(app.log().Contains("The ad was successfully shown."));
}

TEST(AdFacade, AnAdmobInterstitialShownIsReplacedAtOnceAndRemovalEndsTheAds) {
    TestApp app;
    TuneAdNetworks();
    StartFacade(app);
    UseAdSettings(AdDocument(AdEvent("GamePause", 0, {{"Admob", 100}})));
    // Set after the start-up, which puts its own delay of 45 in place.
    AdInitializer::AD_SHOW_DELAY = 0.0f;
    app.Seconds(1.1f);
    AdInitializer::HideBannerView();
    ASSERT_TRUE(AdInitializer::interstitial->IsLoaded());
    AdInitializer::ShowGamePausedAdd();
    app.Frames(1);
    ASSERT_NE(Overlay(), nullptr);
    EXPECT_EQ(Overlay("Box/Title")->GetComponent<platform::Text>()->text, "Admob");
    app.Frames(2 * 60 + 5);
    app.input().clickPath = "/AdOverlay/Close";
    app.Frames(3);
    EXPECT_TRUE(app.log().Contains("Inter did closed...."));
    // After the closing, the replacement needs its loading time before it can be ready.
    app.Seconds(1.1f);
    EXPECT_TRUE(AdInitializer::interstitial->IsLoaded());

    AdInitializer::DisableAllAds();
    EXPECT_EQ(PlayerPrefs::GetInt("RemoveAds"), 1);
    EXPECT_EQ(AdInitializer::interstitial, nullptr);
    EXPECT_EQ(AdInitializer::bannerView, nullptr);
    EXPECT_FALSE(platform::AppLovin::IsBannerOnScreen());
    // Find runs a frame later, when the banner's object has gone.
    app.Frames(1);
    EXPECT_EQ(platform::GameObject::Find("/Admob Banner"), nullptr);
    AdInitializer::DisableAllAds();  // bought twice: nothing more happens
    // 50 seconds exceed even the start-up delay of 45, so pacing cannot be what keeps the overlay
    // away.
    app.Seconds(50.0f);
    AdInitializer::ShowGamePausedAdd();
    app.Frames(1);
    EXPECT_EQ(Overlay(), nullptr);
}

TEST(AdFacade, LinksOpenOnlyWebAddressesAndNeverThroughAShell) {
    TestApp app;
    AdInitializer::SelectedBrand = TULKSettings::getBrand();
    AdInitializer::MoreAppsButtonPress();
    EXPECT_TRUE(app.log().Contains("OpenURL: " + TULKSettings::getBrand().MoreAppURL_Android));
    AdInitializer::RateUsButtonPress();
    EXPECT_TRUE(app.log().Contains("OpenURL: https://play.google.com/store/apps/details?id=com.railsitegames.railsite"));
    AdInitializer::PrivacyDialogueURL = "https://railsitegames.example.com/privacy";
    AdInitializer::PrivacyPolicyButtonPress();
    EXPECT_TRUE(app.log().Contains("Opening URL https://railsitegames.example.com/privacy"));

    // A brands document is outside input: other schemes and shell tricks go nowhere.
    for (const char* hostile : {"javascript:alert(1)", "file:///etc/passwd", "https://a.example/x; rm -rf ~",
                                "$(touch /tmp/railsite-pwned)", ""}) {
        // Cleared each time, since earlier addresses in this test did write OpenURL lines.
        app.log().Clear();
        AdInitializer::SelectedBrand.FB_URL = hostile;
        AdInitializer::FBButtonClick();
        EXPECT_EQ(app.log().CountPrefix("OpenURL: "), 0) << hostile;
        // A refusal is not silent: each address costs exactly one warning.
        EXPECT_EQ(app.log().Warnings(), 1) << hostile;
    }
    // One of the addresses would create this file if a shell ran it. A file left there from before
    // would fail the test too.
    EXPECT_FALSE(std::filesystem::exists("/tmp/railsite-pwned"));
}

}  // namespace

// One game event's request: skip counts, the weighted draw, pacing on game time, removed ads, the
// fallback order with its limit, icon ads, and the two configurations that would go round for
// ever.
#include <gtest/gtest.h>

#include <charconv>

#include "ads/AdInitializer.h"
#include "ads/FacadeTestSupport.h"
#include "platform/adnet/AdnetTestSupport.h"
#include "platform/adnet/AppLovin.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"

using namespace railsite;
using namespace railsite::test;
using platform::PlayerPrefs;

namespace {

/// A facade in the scene that never runs its start-up (tests drive the request chain alone).
AdInitializer* IdleFacade(TestApp& app) {
    auto* facade = app.Make("Ads")->AddComponent<AdInitializer>();
    // Disabled before any frame has run, which is what keeps its start-up from running.
    facade->SetEnabled(false);
    AdInitializer::intance = facade;
    return facade;
}

// Each draw writes its number to the log, so the test reads it back and works out the expected
// network instead of fixing the random seed: 49 must give TovrelAd and 50 must give Admob.
TEST(AdEvents, TheBuiltInGameCompleteDrawSplitsAtFifty) {
    TestApp app;
    AdvertisementHandler& h = UseAdSettings(AdvertisementHandler::GetFileXMLData());
    AdvertisementEvent* complete = h.GetAdvertisementEventWithType(AdvertisementEventType::GameComplete);
    ASSERT_NE(complete, nullptr);
    int tovrel = 0, admob = 0;
    for (int i = 0; i < 200; ++i) {
        app.log().Clear();
        const AdvertisementType drawn = complete->GetRandomAdTypeShownThisTime();
        const std::vector<std::string> lines = After(app.log(), "Random Number Was ");
        ASSERT_EQ(lines.size(), 1u);
        // Stays -1 when the line does not start with a number, so the range check below fails
        // instead of passing on a stale value.
        int r = -1;
        std::from_chars(lines[0].data(), lines[0].data() + lines[0].size(), r);
        ASSERT_GE(r, 0);
        ASSERT_LT(r, 100);
        EXPECT_EQ(drawn, r < 50 ? AdvertisementType::TovrelAd : AdvertisementType::Admob) << r;
        (drawn == AdvertisementType::TovrelAd ? tovrel : admob)++;
    }
    // Out of 200 even draws about 100 go to each side with a spread of about 7, so falling to 50
    // by chance is next to impossible.
    EXPECT_GT(tovrel, 50);
    EXPECT_GT(admob, 50);

    // Through the facade, past the delay: the drawn network is dispatched.
    AdInitializer::AD_SHOW_DELAY = 1.0f;
    // 1.5 seconds of game time are past the delay of 1, so the request is not refused by pacing.
    app.Seconds(1.5f);
    app.log().Clear();
    AdInitializer::ShowGameCompleteScreenAdd();
    EXPECT_EQ(app.log().CountPrefix("Time Difference Between Last Ad Call is "), 1);
    const auto drawn = After(app.log(), "Random Number Was ");
    ASSERT_EQ(drawn.size(), 1u);
    const std::string network = drawn[0].substr(drawn[0].rfind(' ') + 1);
    // Paced, then dispatched (nothing is loaded here, so the fallback order follows).
    const std::vector<std::string> chain = {"GameComplete", network, network};
    std::vector<std::string> tried = After(app.log(), "Trying To Show Ad");
    // Only the first three attempts are compared. Were there fewer, resize would pad with empty
    // strings and the comparison would fail.
    tried.resize(3);
    EXPECT_EQ(tried, chain);
}

TEST(AdEvents, ChartboostFallsThroughToTheNetworkAfterItOrToVungle) {
    const struct {
        const char* order;
        const char* next;
    } cases[] = {
        {"", "Vungle"},  // the default order has no Chartboost
        {"<FailureStack><AdvertisementType Name=\"Admob\" /><AdvertisementType Name=\"Chartboost\" />"
         "<AdvertisementType Name=\"AppLovin\" /></FailureStack>",
         "AppLovin"},
        {"<FailureStack><AdvertisementType Name=\"Admob\" /><AdvertisementType Name=\"Chartboost\" "
         "/></FailureStack>",
         "Admob"},
    };
    // In the third document Chartboost comes last, so the order wraps round to its first entry,
    // Admob.
    for (const auto& c : cases) {
        TestApp app;
        UseAdSettings(AdDocument(AdEvent("PlayButtonPress", -1, {{"Chartboost", 100}}) + c.order));
        AdInitializer::AD_SHOW_DELAY = 0.0f;
        app.Frames(1);
        app.log().Clear();
        AdInitializer::ShowStartButtonPressAdd();
        const auto next = After(app.log(), "Next Ad To Show After Failure of ");
        ASSERT_FALSE(next.empty()) << c.order;
        EXPECT_EQ(next[0], std::string("Chartboost is ") + c.next) << c.order;
        // Chartboost itself costs no failure: the first one counted is the next network's.
        const auto counted = After(app.log(), "Ads Failed Till Now ");
        ASSERT_FALSE(counted.empty());
        EXPECT_EQ(counted[0], "1");
    }
}

TEST(AdEvents, PacingRefusesWithinTheDelayOnGameTimeAndKeepsTheLastTime) {
    TestApp app;
    UseAdSettings(AdDocument(AdEvent("GamePause", 0, {{"Admob", 100}})));
    AdInitializer::AD_SHOW_DELAY = 30.0f;

    // The number that starts the only line after `prefix`.
    auto number = [&](const std::string& prefix) {
        // Needs the log cleared before each later reading, as it expects a single matching line;
        // with none it returns -1, so the caller's check fails without reading an empty list.
        const auto lines = After(app.log(), prefix);
        EXPECT_EQ(lines.size(), 1u) << prefix;
        return lines.empty() ? -1.0f : std::stof(lines.back().substr(0, lines.back().find(' ')));
    };
    // No ad in the first 30 seconds of game time.
    app.Seconds(5.0f);
    AdInitializer::ShowGamePausedAdd();
    EXPECT_NEAR(number("Cannot Show Ad This Time. Please Wait "), 25.0f, 0.05f);
    // -1 is the value before any ad has been allowed, and a refusal leaves it.
    EXPECT_EQ(AdInitializer::LastTime, -1.0f);

    app.Seconds(26.0f);
    app.log().Clear();
    AdInitializer::ShowGamePausedAdd();
    // 5 + 26 = 31 seconds, measured from the start of game time because no request has been
    // allowed yet.
    EXPECT_NEAR(number("Time Difference Between Last Ad Call is "), 31.0f, 0.05f);
    const float last = AdInitializer::LastTime;
    EXPECT_NEAR(last, 31.0f, 0.05f);

    app.Seconds(1.0f);
    app.log().Clear();
    AdInitializer::ShowGamePausedAdd();
    // One second after the allowed request, 30 - 1 = 29 seconds remain.
    EXPECT_NEAR(number("Cannot Show Ad This Time. Please Wait "), 29.0f, 0.05f);
    EXPECT_EQ(AdInitializer::LastTime, last) << "a refused request does not move the last time";

    // A result screen's time scale nearly stops game time: ten real seconds are a tenth of one.
    platform::Time::timeScale = 0.01f;
    app.Frames(600);
    app.log().Clear();
    AdInitializer::ShowGamePausedAdd();
    // 600 frames at 60 a second are 10 real seconds, or 0.1 of game time at this scale: 29 - 0.1 =
    // 28.9.
    EXPECT_NEAR(number("Cannot Show Ad This Time. Please Wait "), 28.9f, 0.05f);
}

// The default order is a ring of five networks, so the walk starts its second turn at the sixth
// step. Ten failures give only nine lines, since the tenth reaches the limit before a next network
// is chosen.
TEST(AdEvents, NothingReadyWalksTheFailureOrderTenTimesThenStops) {
    TestApp app;
    UseAdSettings(AdDocument(AdEvent("GameFail", 0, {{"Admob", 100}})));  // the default order
    AdInitializer::AD_SHOW_DELAY = 0.0f;
    app.Frames(1);
    AdInitializer::ShowGameFaillScreenAdd();
    const std::vector<std::string> walked = {
        "Admob is Vungle",      "Vungle is TovrelAd",   "TovrelAd is AppLovin",
        "AppLovin is AdColony", "AdColony is Admob",    "Admob is Vungle",
        "Vungle is TovrelAd",   "TovrelAd is AppLovin", "AppLovin is AdColony",
    };
    EXPECT_EQ(After(app.log(), "Next Ad To Show After Failure of "), walked);
    EXPECT_EQ(After(app.log(), "Ads Failed Till Now ").back(), "10");
    EXPECT_EQ(app.log().Count("Reached Failure Limit, NO AD SHOWN"), 1);
}

// A skip count of 2 means two requests without an ad and an ad on the third, which sets the stored
// counter back: 1, 2, 0. The calls for the two events are mixed so that a shared counter would
// show up at once.
TEST(AdEvents, SkipCountsRunPerEventAndPersist) {
    TestApp app;
    AdvertisementHandler& h = UseAdSettings(
        AdDocument(AdEvent("GamePause", 2, {{"Admob", 100}}) + AdEvent("GameFail", 2, {{"Vungle", 100}})));
    using T = AdvertisementType;
    auto pause = [&] { return h.GetAdTypeToShowAtAdEvent(AdvertisementEventType::GamePause); };
    auto fail = [&] { return h.GetAdTypeToShowAtAdEvent(AdvertisementEventType::GameFail); };
    EXPECT_EQ(pause(), T::NONE);
    EXPECT_EQ(PlayerPrefs::GetInt("GamePauseSkipCount"), 1);
    EXPECT_EQ(fail(), T::NONE);
    EXPECT_EQ(pause(), T::NONE);
    EXPECT_EQ(PlayerPrefs::GetInt("GamePauseSkipCount"), 2);
    EXPECT_EQ(pause(), T::Admob);
    EXPECT_EQ(app.log().Count("Have To Skip Ad 2 Times"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("GamePauseSkipCount"), 0);
    // Still at 1 after the other event's reset, so each event has a key of its own.
    EXPECT_EQ(PlayerPrefs::GetInt("GameFailSkipCount"), 1);
    EXPECT_EQ(fail(), T::NONE);
    EXPECT_EQ(fail(), T::Vungle);
    // An event the document does not have asks nothing of the store.
    EXPECT_EQ(h.GetAdTypeToShowAtAdEvent(AdvertisementEventType::GameStart), T::NONE);
    EXPECT_TRUE(app.log().Contains("No Ad Event With Type GameStart Added. Please Ad One(If Required)"));
}

// The same two requests run with and without the removal. Only the overlay and the network's own
// log line may differ; the skip counter, the last time and the analytics lines must behave alike.
TEST(AdEvents, RemovedAdsStopTheNetworksWhileCountersPacingAndAnalyticsGoOn) {
    for (const bool removed : {false, true}) {
        TestApp app;
        TuneAdNetworks();
        platform::AppLovin::SetSdkKey("test-key");
        platform::AppLovin::InitializeSdk();
        platform::AppLovin::PreloadInterstitial();
        // Long enough for the preload to finish; an interstitial must be ready, or a missing
        // overlay would prove nothing about the removal.
        app.Seconds(1.1f);
        ASSERT_TRUE(platform::AppLovin::HasPreloadedInterstitial());
        UseAdSettings(AdDocument(AdEvent("GameComplete", 1, {{"AppLovin", 100}})));
        AdInitializer::AD_SHOW_DELAY = 0.0f;
        if (removed) PlayerPrefs::SetInt("RemoveAds", 1);

        AdInitializer::ShowGameCompleteScreenAdd();
        EXPECT_EQ(PlayerPrefs::GetInt("GameCompleteSkipCount"), 1);
        // The skip count of 1 uses up the first request, and a skipped request does not move the
        // last time.
        EXPECT_EQ(AdInitializer::LastTime, -1.0f);
        AdInitializer::ShowGameCompleteScreenAdd();
        EXPECT_EQ(PlayerPrefs::GetInt("GameCompleteSkipCount"), 0);
        EXPECT_GT(AdInitializer::LastTime, 1.0f);
        EXPECT_EQ(app.log().Count("Trying to Log Flurry Event GameComplete"), 2);
        app.Frames(1);
        // True on both sides or false on both: an overlay must exist exactly when ads are not
        // removed.
        EXPECT_EQ(Overlay() != nullptr, !removed) << (removed ? "removed" : "not removed");
        EXPECT_EQ(app.log().Count("Has Interstitial"), removed ? 0 : 1);
    }
}

TEST(AdEvents, IconAdsShowOnEveryRequestOfTheirEventWhateverBecomesOfTheInterstitial) {
    TestApp app;
    AdInitializer* facade = IdleFacade(app);
    platform::GameObject* icon = app.Make("Icon Template");
    facade->IconAdGO = icon;
    UseAdSettings(AdDocument(AdEvent("GameplayHome", 1, {{"Admob", 50}, {"IconAd", 50}})));
    // Three things stop the interstitial here, a skip count of 1, a delay of 1000 seconds and the
    // removal, and none of them may stop the icon.
    AdInitializer::AD_SHOW_DELAY = 1000.0f;
    PlayerPrefs::SetInt("RemoveAds", 1);
    for (int i = 0; i < 3; ++i) AdInitializer::ShowBackToMainMenuScreenAdd();
    EXPECT_EQ(app.log().Count("Showing Icon Ads"), 3);
    int icons = 0;
    for (auto& go : app.engine().Objects()) icons += go->name == "Icon Template";
    // The template itself and three copies with the same name.
    EXPECT_EQ(icons, 4);
    // An event without an icon entry never shows one.
    AdInitializer::ShowGamePausedAdd();
    EXPECT_EQ(app.log().Count("Showing Icon Ads"), 3);
}

TEST(AdEvents, ConfigurationsThatWouldGoRoundForEverStopWithOneLine) {
    TestApp app;
    AdvertisementHandler& h = UseAdSettings(AdDocument(
        AdEvent("SelectionScene", 0, {{"IconAd", 50}, {"Admob", 0}}) + AdEvent("GameStart", 0, {}) +
        AdEvent("GamePause", 0, {{"Admob", 0}}) + AdEvent("PlayButtonPress", 0, {{"Chartboost", 100}}) +
        // A negative skip count never skips, so it cannot end the redraw either.
        "<Advertisement Name=\"GameFail\"><SkipCount>-1</SkipCount><AdvertisementType Name=\"IconAd\">"
        "<Percentage>100</Percentage></AdvertisementType><AdvertisementType Name=\"Vungle\"><Percentage>0"
        "</Percentage></AdvertisementType></Advertisement>" +
        FailureOrder({"Chartboost"})));
    using E = AdvertisementEventType;
    // Admob's share is 0, so each redraw can only give the icon entry again; the draw must give up
    // after one such line.
    EXPECT_EQ(h.GetAdTypeToShowAtAdEvent(E::SelectionScene), AdvertisementType::NONE);
    EXPECT_EQ(app.log().Count("Was Selection Icon Ad, Looping Again"), 1);
    EXPECT_EQ(app.log().Count("Event SelectionScene draws only icon ads here; no interstitial this time"), 1);
    EXPECT_EQ(h.GetAdTypeToShowAtAdEvent(E::GameFail), AdvertisementType::NONE);
    // The log is not cleared between events, so 2 is one line from each.
    EXPECT_EQ(app.log().Count("Was Selection Icon Ad, Looping Again"), 2);
    EXPECT_EQ(app.log().Count("Event GameFail draws only icon ads here; no interstitial this time"), 1);

    // No entries, or shares that add up to nothing: no draw at all.
    EXPECT_EQ(h.GetAdTypeToShowAtAdEvent(E::GameStart), AdvertisementType::NONE);
    EXPECT_EQ(h.GetAdTypeToShowAtAdEvent(E::GamePause), AdvertisementType::NONE);
    EXPECT_EQ(app.log().CountPrefix("Random Number Was "), 0);

    AdInitializer::AD_SHOW_DELAY = 0.0f;
    app.Frames(1);
    AdInitializer::ShowStartButtonPressAdd();
    // Chartboost is the only entry in the order, so its successor is itself.
    EXPECT_EQ(app.log().Count("The failure order leads from Chartboost back to Chartboost, NO AD SHOWN"), 1);
    // An upper bound, as the test cares that the walk ends and not after how many steps.
    EXPECT_LE(app.log().CountPrefix("Next Ad To Show After Failure of Chartboost"), 3);
}

}  // namespace

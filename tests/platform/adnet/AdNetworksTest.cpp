// The network stand-ins behave like SDKs: loads take time and may fail, events come later on the
// main thread, readiness changes, and a run with the same seed repeats.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/adnet/AdColony.h"
#include "platform/adnet/AdmobBanner.h"
#include "platform/adnet/AdmobInterstitial.h"
#include "platform/adnet/AppLovin.h"
#include "platform/adnet/TovrelAd.h"
#include "platform/adnet/Vungle.h"
#include "platform/core/Application.h"
#include "platform/adnet/AdnetTestSupport.h"
#include "support/TestApp.h"

using namespace platform;

namespace railsite::test {
namespace {

TEST(AdNetworkProfiles, ShippedFileLoadsAndBrokenOnesNameTheFault) {
    std::vector<AdNetworkProfile> profiles;
    std::string error;
    ASSERT_TRUE(AdNetworkProfile::LoadFile(DefaultAssetsDir() + "/resources/AdNetworks.json", profiles, error)) << error;
    // The size is asserted before profiles[5] is read, since a shorter list would make that access
    // invalid.
    ASSERT_EQ(profiles.size(), 6u);
    EXPECT_EQ(profiles[5].name, "Chartboost");
    EXPECT_EQ(profiles[5].fillRate, 0.0f);

    // Each row pairs a bad text with a fragment of its message. The fragment is searched for
    // anywhere in the error, so the rest of the wording may change.
    const struct {
        const char* text;
        const char* fault;
    } cases[] = {
        {"{\"networks\": {", "not valid JSON"},
        {"[1, 2]", "expected an object"},
        {R"({"networks": {}, "extra": 1})", "'extra' is not a known setting"},
        {R"({"networks": {"Facebook": {}}})", "networks.Facebook: no such network"},
        {R"({"networks": {"Admob": {"fill": 1}}})", "networks.Admob.fill is not a known setting"},
        {R"({"networks": {"Admob": {"fillRate": 1.5}}})", "networks.Admob.fillRate must lie in [0, 1]"},
        {R"({"networks": {"Admob": {"fillRate": "high"}}})", "networks.Admob.fillRate must be a number"},
        {R"({"networks": {"Vungle": {"loadSeconds": [5, 2]}}})", "networks.Vungle.loadSeconds: min is larger"},
        {R"({"networks": {"Vungle": {"loadSeconds": 3}}})", "networks.Vungle.loadSeconds must be [min, max]"},
        {R"({"networks": {"TovrelAd": {"videoSeconds": -4}}})", "networks.TovrelAd.videoSeconds must lie in"},
        {R"({"networks": {"TovrelAd": {"videoSeconds": 1e30}}})", "networks.TovrelAd.videoSeconds must lie in"},
    };
    for (const auto& c : cases) {
        std::vector<AdNetworkProfile> out;
        EXPECT_FALSE(AdNetworkProfile::Parse(c.text, "bad.json", out, error)) << c.text;
        EXPECT_NE(error.find("ad network data 'bad.json': "), std::string::npos) << error;
        EXPECT_NE(error.find(c.fault), std::string::npos) << c.text << " -> " << error;
        // A rejected text hands back no profiles, not even those read before the fault.
        EXPECT_TRUE(out.empty());
    }
}

TEST(AdNetworkProfiles, AnUnreadableFileLeavesTheBuiltInBehaviourAndSaysWhy) {
    TestApp app;
    AdNetworkSystem system(Application::dataPath + "/resources/NoSuchFile.json");
    EXPECT_EQ(app.log().CountPrefix("ad network data '"), 1);
    // The lookup by name is compared with entry 3 of the defaults, so reordering that table breaks
    // this check.
    EXPECT_EQ(system.Profile("Vungle").videoSeconds, AdNetworkProfile::Defaults()[3].videoSeconds);
}

/// The outcomes and real times of `count` back-to-back interstitial loads.
std::vector<std::string> LoadSequence(uint64_t seed, int count) {
    // Seeding comes before the app is built, so random draws made during its start-up also follow
    // the seed.
    Random::InitState(seed);
    TestApp app;
    // A fill rate of one half and a wide load range make both the outcome and its time depend on
    // the random draws.
    TuneAdNetworks(1.0f, [](AdNetworkProfile& p) {
        p.fillRate = 0.5f;
        p.loadSecondsMin = 0.2f;
        p.loadSecondsMax = 2.0f;
    });
    auto ad = AdmobInterstitial::Create("ca-app-pub-test/1");
    std::vector<std::string> seen;
    // The frame number goes into the text, so comparing two sequences compares timing as well as
    // outcomes.
    ad->OnAdLoaded = [&] { seen.push_back("filled at frame " + std::to_string(Time::frameCount)); };
    ad->OnAdFailedToLoad = [&](const std::string& why) {
        seen.push_back(why + " at frame " + std::to_string(Time::frameCount));
    };
    for (int i = 0; i < count; ++i) {
        ad->LoadAd(AdRequest{});
        // Each load adds one entry, filled or failed, so the wait ends when seen grows past i. The
        // cap of 200 frames stops a load that never answers from hanging the test.
        for (int f = 0; f < 200 && !ad->IsLoaded() && static_cast<int>(seen.size()) == i; ++f) app.Frames(1);
        if (ad->IsLoaded()) {
            // A filled ad is shown and closed before the next round; while it still counted as
            // loaded, the next wait would end at once.
            ad->Show();
            // The ad runs for 122 frames, just over two seconds at 60 per second, before escape is
            // pressed. The key is then released so that it cannot close the next ad early.
            app.Frames(2 * 60 + 2);
            app.input().keys.insert("escape");
            app.Frames(2);
            app.input().keys.clear();
        }
    }
    return seen;
}

TEST(AdNetworks, LoadsTakeTimeMayFailAndRepeatWithTheSeed) {
    const auto first = LoadSequence(11, 12);
    ASSERT_EQ(first.size(), 12u);
    int filled = 0;
    // rfind with position 0 tests for a prefix, and the resulting bool adds 0 or 1.
    for (auto& s : first) filled += s.rfind("filled", 0) == 0;
    // Both outcomes must occur among the twelve loads, otherwise the comparisons below would say
    // little about the fill draw.
    EXPECT_GT(filled, 0);
    EXPECT_LT(filled, 12);
    EXPECT_EQ(LoadSequence(11, 12), first);
    EXPECT_NE(LoadSequence(12, 12), first);
}

TEST(AdNetworks, EventsArriveOnLaterFramesNeverInsideTheCall) {
    TestApp app;
    TuneAdNetworks(0.0f);
    auto ad = AdmobInterstitial::Create("ca-app-pub-test/1");
    int loaded = 0;
    std::string failure;
    ad->OnAdLoaded = [&] { ++loaded; };
    ad->LoadAd(AdRequest{});
    // Even with a load time of zero, neither the state nor the callback may change before the next
    // frame.
    EXPECT_FALSE(ad->IsLoaded());
    EXPECT_EQ(loaded, 0);
    app.Frames(1);
    EXPECT_EQ(loaded, 1);

    // A bad unit id fails as the network would, and a destroyed handle hears nothing more.
    auto bad = AdmobInterstitial::Create("");
    bad->OnAdFailedToLoad = [&](const std::string& why) { failure = why; };
    bad->LoadAd(AdRequest{});
    EXPECT_TRUE(failure.empty());
    app.Frames(1);
    EXPECT_EQ(failure, "Invalid ad unit id");
    // Calls on a destroyed handle are accepted and do nothing: after two frames no overlay has
    // appeared.
    ad->Destroy();
    ad->LoadAd(AdRequest{});
    ad->Show();
    app.Frames(2);
    EXPECT_EQ(Overlay(), nullptr);
}

TEST(AdNetworks, AppLovinTalksToItsReceiverByNameAndNeedsAKey) {
    TestApp app;
    TuneAdNetworks();
    auto* receiver = app.Make("AdReceiver")->AddComponent<AdEventReceiver>();
    // The receiver is found by its object name, so this string must match the one given to Make
    // above.
    AppLovin::SetEventReceiver("AdReceiver");

    // No key: the SDK stays off, so the banner and the interstitial fail.
    AppLovin::InitializeSdk();
    EXPECT_EQ(app.log().CountPrefix("AppLovin: no SDK key"), 1);
    AppLovin::ShowAd();
    AppLovin::PreloadInterstitial();
    app.Frames(2);
    // Both failures arrive in call order, the banner first, and only once frames have run.
    EXPECT_EQ(receiver->events, (std::vector<std::string>{"LOADBANNERFAILED", "INTERLOADFAILED"}));
    EXPECT_FALSE(AppLovin::IsBannerOnScreen());

    // Emptied so that the later comparison holds only the events of the run with a key.
    receiver->events.clear();
    AppLovin::SetSdkKey("test-key");
    AppLovin::InitializeSdk();
    AppLovin::SetAdPosition(AdBannerPlacement::TopLeft);
    AppLovin::ShowAd();
    AppLovin::PreloadInterstitial();
    // The wait is slightly longer than the load time, leaving a few frames for the events to be
    // delivered.
    app.Seconds(1.1f);
    EXPECT_TRUE(AppLovin::IsBannerOnScreen());
    ASSERT_TRUE(AppLovin::HasPreloadedInterstitial());
    AppLovin::ShowInterstitial();
    app.Frames(2 * 60 + 5);
    app.input().clickPath = "/AdOverlay/Close";
    app.Frames(3);
    // The whole list is compared, so a repeated, missing or reordered event fails, not just a
    // wrong last one.
    EXPECT_EQ(receiver->events,
              (std::vector<std::string>{"BANNERLOADED", "INTERLOADED", "INTERSHOWN", "INTERCLOSED"}));
    EXPECT_FALSE(AppLovin::HasPreloadedInterstitial());

    const ScreenRect r = GameObject::Find("/AppLovin Banner/Strip")->GetComponent<RectTransform>()->GetScreenRect();
    // Screen y grows upwards, so a top edge equal to the screen height with x at 0 means the top
    // left corner. The width check tells this strip from a full-width one.
    EXPECT_FLOAT_EQ(r.x, 0.0f);
    EXPECT_FLOAT_EQ(r.y + r.height, static_cast<float>(Screen::height));
    EXPECT_LT(r.width, Screen::width * 0.5f);
    AppLovin::HideAd();
    EXPECT_FALSE(AppLovin::IsBannerOnScreen());
}

TEST(AdNetworks, AdmobBannerIsAFullWidthStripThatOutlivesSceneLoads) {
    TestApp app;
    // The function runs on each profile in turn, so only Admob gets a banner fill rate of zero and
    // its load must fail.
    TuneAdNetworks(1.0f, [](AdNetworkProfile& p) { p.bannerFillRate = p.name == "Admob" ? 0.0f : 1.0f; });
    auto failing = AdmobBanner::Create("ca-app-pub-test/2", AdSize::SmartBanner, AdPosition::Top);
    std::string why;
    failing->OnAdFailedToLoad = [&](const std::string& m) { why = m; };
    failing->LoadAd(AdRequest{});
    app.Seconds(1.1f);
    EXPECT_EQ(why, "No fill");
    EXPECT_FALSE(failing->IsOnScreen());
    failing->Destroy();

    // The profiles are tuned afresh before the second banner, because the zero fill rate above
    // would make it fail too.
    TuneAdNetworks();
    auto banner = AdmobBanner::Create("ca-app-pub-test/2", AdSize::SmartBanner, AdPosition::Top);
    banner->LoadAd(AdRequest{});
    EXPECT_FALSE(banner->IsOnScreen());
    app.Seconds(1.1f);
    ASSERT_TRUE(banner->IsOnScreen());
    // The load is only requested here; the two frames let it happen. The strip must then still be
    // found by its path in the new scene.
    app.engine().RequestSceneLoad("LevelSelection");
    app.Frames(2);
    ASSERT_TRUE(banner->IsOnScreen());
    const ScreenRect r = GameObject::Find("/Admob Banner/Strip")->GetComponent<RectTransform>()->GetScreenRect();
    EXPECT_FLOAT_EQ(r.width, static_cast<float>(Screen::width));
    EXPECT_FLOAT_EQ(r.y + r.height, static_cast<float>(Screen::height));
    // Hiding keeps the loaded banner, so Show brings it back at once without another LoadAd.
    banner->Hide();
    EXPECT_FALSE(banner->IsOnScreen());
    banner->Show();
    EXPECT_TRUE(banner->IsOnScreen());
    banner->Destroy();
    // The object is looked up after a frame has passed, which gives the destruction time to take
    // effect.
    app.Frames(1);
    EXPECT_EQ(GameObject::Find("/Admob Banner"), nullptr);
}

TEST(AdNetworks, AdColonyLoadsPerConfiguredZoneAndItsAdsExpire) {
    TestApp app;
    TuneAdNetworks(1.0f, [](AdNetworkProfile& p) { p.expireSeconds = 5.0f; });
    std::vector<std::string> events;
    AdColony::Ad loaded;
    AdColony::OnConfigurationCompleted = [&](const std::vector<std::string>& zones) {
        events.push_back("configured " + std::to_string(zones.size()));
    };
    AdColony::OnRequestInterstitial = [&](const AdColony::Ad& ad) {
        events.push_back("loaded " + ad->zoneId);
        loaded = ad;
    };
    AdColony::OnRequestInterstitialFailedWithZone = [&](const std::string& zone) { events.push_back("failed " + zone); };
    AdColony::OnExpiring = [&](const AdColony::Ad& ad) { events.push_back("expiring " + ad->zoneId); };

    // This request fails, and its event comes first in the list below, ahead of the completed
    // configuration.
    AdColony::RequestInterstitialAd("vz1", {});  // before the configuration
    AdColony::Configure("app1", {"vz1", "vz2"});
    app.Seconds(1.1f);
    AdColony::RequestInterstitialAd("vz9", {});  // a zone it was not given
    AdColony::RequestInterstitialAd("vz1", {true, true});
    app.Seconds(1.1f);
    ASSERT_TRUE(loaded);
    EXPECT_FALSE(loaded->expired);
    // With loads of about one second and a life of five, the ad expires about 6.0 s after its
    // request, while the clock here has reached 6.1 s.
    app.Seconds(5.0f);
    EXPECT_TRUE(loaded->expired);
    EXPECT_EQ(events, (std::vector<std::string>{"failed vz1", "configured 2", "failed vz9", "loaded vz1", "expiring vz1"}));
    // The handle is still held after expiry, so showing it is a valid call that must simply open
    // nothing.
    AdColony::ShowAd(loaded);
    app.Frames(1);
    EXPECT_EQ(Overlay(), nullptr) << "an expired ad does not show";
}

TEST(AdNetworks, VungleCachesOnItsOwnAndReportsHowMuchWasWatched) {
    TestApp app;
    TuneAdNetworks();
    std::vector<std::string> events;
    Vungle::onInitializeEvent = [&] { events.push_back("initialised"); };
    Vungle::adPlayableEvent = [&](const std::string& p, bool playable) {
        events.push_back(p + (playable ? " playable" : " not playable"));
    };
    Vungle::onAdStartedEvent = [&](const std::string& p) { events.push_back(p + " started"); };
    VungleAdFinishedEventArgs finished;
    Vungle::onAdFinishedEvent = [&](const std::string& p, const VungleAdFinishedEventArgs& a) {
        events.push_back(p + " finished");
        finished = a;
    };
    // No load is ever requested in this test: naming the placement is enough for an ad to be
    // fetched.
    Vungle::Init("vungle-app", {"P1"});
    EXPECT_FALSE(Vungle::IsAdvertAvailable("P1"));
    app.Seconds(1.1f);
    ASSERT_TRUE(Vungle::IsAdvertAvailable("P1"));
    Vungle::PlayAd("P1");
    // 180 frames are three seconds of viewing. The tolerance of 0.1 s on TimeWatched covers the
    // frames needed to handle the click.
    app.Frames(3 * 60);
    app.input().clickPath = "/AdOverlay/Skip";
    app.Frames(3);
    EXPECT_FALSE(finished.IsCompletedView);
    EXPECT_NEAR(finished.TimeWatched, 3.0, 0.1);
    // Playing uses up the cached ad, even when it was skipped.
    EXPECT_FALSE(Vungle::IsAdvertAvailable("P1"));
    // 62 frames are just over one second, enough for the replacement to load without a call from
    // the test.
    app.Frames(62);
    EXPECT_TRUE(Vungle::IsAdvertAvailable("P1"));
    EXPECT_EQ(events, (std::vector<std::string>{"initialised", "P1 playable", "P1 started", "P1 finished",
                                                "P1 not playable", "P1 playable"}));
}

TEST(AdNetworks, TovrelAdShowsOnlyOnceStartedAndReportsAShowItCannotMake) {
    TestApp app;
    TuneAdNetworks(1.0f, [](AdNetworkProfile& p) { p.fillRate = 0.0f; });
    // Showing before initialisation is a programming error and throws, unlike the later Show
    // without an ad, which reports through its callback.
    EXPECT_THROW(TovrelAd::Show(), std::logic_error);
    // An empty id is ignored, and a later call with a proper id can still initialise.
    TovrelAd::Initialize("");
    EXPECT_FALSE(TovrelAd::isInitialized());
    TovrelAd::Initialize("1234567");
    std::vector<ShowResult> results;
    ShowOptions options;
    options.resultCallback = [&](ShowResult r) { results.push_back(r); };
    app.Seconds(1.1f);
    EXPECT_FALSE(TovrelAd::IsReady());
    TovrelAd::Show(TovrelAd::kRewardedPlacement, options);
    // Even an immediate refusal is delivered on a later frame, so callers never re-enter their own
    // code from inside Show.
    EXPECT_TRUE(results.empty());
    app.Frames(1);
    EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Failed});

    // A failed load is tried again a while later, on the network's own clock.
    TuneAdNetworks();
    // Counted from the successful Initialize, the first check falls at about 30.1 s and the second
    // at about 32.3 s. The retry and its load must finish between them, now that ads fill again.
    app.Seconds(29.0f);
    EXPECT_FALSE(TovrelAd::IsReady());
    app.Seconds(2.2f);
    EXPECT_TRUE(TovrelAd::IsReady());
}

}  // namespace
}  // namespace railsite::test

// The ad layer's wrappers of the AdColony and Vungle networks.
#include <gtest/gtest.h>

#include "ads/AdColonyAdHandler.h"
#include "ads/Constants.h"
#include "ads/VungleAdHandler.h"
#include "platform/adnet/AdnetTestSupport.h"
#include "progress/TULKSettings.h"
#include "support/TestApp.h"

namespace railsite::test {
namespace {

// Follows one interstitial through its whole life: requested after configuration, loaded, shown,
// closed, and replaced by a new request that the test never makes itself.
TEST(AdColonyAdHandler, KeepsOneInterstitialLoadedAndAsksAgainAfterEachShow) {
    TestApp app;
    TuneAdNetworks();
    Constants::AppID = "app-test";
    Constants::InterstitialZoneID = "vz-test";
    AdColonyAdHandler::InitializeAdColony();
    AdColonyAdHandler::ConfigureAds();
    // No time has passed since `ConfigureAds`, so it returns before an ad is ready.
    EXPECT_FALSE(AdColonyAdHandler::HasPreloadedInter());
    app.Seconds(2.2f);  // configuration, then the first interstitial
    EXPECT_EQ(app.log().Count("**** Request Ad  Interstetial Zone****"), 1);
    ASSERT_TRUE(AdColonyAdHandler::HasPreloadedInter());

    AdColonyAdHandler::PlayAd();
    app.Frames(2);
    EXPECT_FALSE(AdColonyAdHandler::HasPreloadedInter()) << "the ad on screen is spent";
    ASSERT_NE(Overlay(), nullptr);
    // Keeps the ad open for 302 frames before the close button is clicked.
    app.Frames(5 * 60 + 2);
    app.input().clickPath = "/AdOverlay/Close";
    app.Frames(3);
    EXPECT_TRUE(app.log().Contains("AdColony Ad Closed, Expired: False"));
    // The first request came from the configuration and the second from the closing. It is counted
    // before the wait below, so the request goes out within three frames of the click.
    EXPECT_EQ(app.log().Count("**** Request Ad  Interstetial Zone****"), 2);
    app.Seconds(1.1f);
    EXPECT_TRUE(AdColonyAdHandler::HasPreloadedInter());
}

// `ConfigureAds` is left out on purpose: `PlayAd` finds nothing loaded, opens no overlay and sends
// a request instead, and that request fails with the zone in its message.
TEST(AdColonyAdHandler, PlayingWithoutAnAdAsksForOne) {
    TestApp app;
    TuneAdNetworks();
    AdColonyAdHandler::InitializeAdColony();
    AdColonyAdHandler::PlayAd();
    app.Frames(2);
    EXPECT_EQ(Overlay(), nullptr);
    EXPECT_EQ(app.log().Count("**** Request Ad  Interstetial Zone****"), 1);
    EXPECT_TRUE(app.log().Contains("AdColony Request Interstitial Failed With Zone " + Constants::InterstitialZoneID))
        << "the SDK was never configured";
}

// The ids are compared with the values `TULKSettings` returns, so the test holds whatever the
// asset contains. Both platforms' ids are logged, whichever one the test runs on.
TEST(VungleAdHandler, StartsWithTheIdsOfTheAssetAndPlaysItsPlacement) {
    TestApp app;
    TuneAdNetworks();
    VungleAdHandler::Initialize();
    EXPECT_TRUE(app.log().Contains("Register Vungle Android ID  With " + TULKSettings::getVUNGLE_APP_ID_ANDROID()));
    EXPECT_TRUE(app.log().Contains("Register Vungle iOS ID  With " + TULKSettings::getVUNGLE_APP_ID_IOS()));
    // This call does two jobs: it shows that nothing is cached yet, and it writes the "Testing
    // Cached Ad" line expected next, so it has to come first.
    EXPECT_FALSE(VungleAdHandler::HasCachedAd());
    EXPECT_TRUE(app.log().Contains("Testing Cached Ad With Placement Reference Android ID: " +
                                   TULKSettings::getVUNGLE_PLACEMENT_REFERENCE_ID_ANDROID()));
    app.Seconds(1.1f);
    // An assert, because `ShowVideoAd` below is only meaningful with an ad in the cache.
    ASSERT_TRUE(VungleAdHandler::HasCachedAd());
    VungleAdHandler::ShowVideoAd();
    app.Frames(2);
    EXPECT_NE(Overlay(), nullptr);
    EXPECT_EQ(app.log().CountPrefix("Ad started - placementID "), 1);
}

}  // namespace
}  // namespace railsite::test

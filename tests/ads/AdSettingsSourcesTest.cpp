/*
 * Checks which source the ad settings are taken from and what is kept on disk for the next start.
 * Locally the order is the stored copy, the assets copy and then the built-in text; from the
 * server it is the package's document and then the brand's default, followed by the brands
 * document. Tests put marked documents in these places, start AdInitializer or call GetInstance,
 * step frames, and compare the events, the stored file, the requests and the log. The handler is
 * one static instance, so a test that needs a second start calls ResetClassState first. The server
 * address has to be set before the start-up begins, since the requests are built from it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>

#include "ads/AdInitializer.h"
#include "ads/AdvertisementHandler.h"
#include "ads/AdsTestSupport.h"
#include "platform/web/WebSystem.h"
#include "progress/TULKSettings.h"
#include "support/LoopbackServer.h"

using namespace railsite;
using railsite::test::AdsApp;
using railsite::test::LoopbackServer;
using railsite::test::ReadText;
using railsite::test::StepUntil;
using railsite::test::WriteText;

namespace {

const std::string kPackagePath = "advertisement_settings/com.railsitegames.railsite.xml";
// Holds the blank as it is, although the client sends it as %20: the loopback server stores and
// reports paths in decoded form.
const std::string kDefaultPath = "advertisement_settings/Default_Railsite Games.xml";
const std::string kBrandsPath = "advertisement_settings/ApplicationBrands.xml";

// The event name serves as a marker: each source gets a different one, so the event type in the
// handler tells which document was applied.
std::string OneEvent(const std::string& name) {
    return "<Plindrot_SERVER><Advertisement Name=\"" + name +
           "\"><AdvertisementType Name=\"Admob\"><Percentage>100</Percentage></AdvertisementType></Advertisement>"
           "<ApplicationBrandName Value=\"Railsite Games\" /></Plindrot_SERVER>";
}

// The link ends in 'served' so that a brand taken from the server cannot be confused with the
// configured one.
const char* kBrands =
    "<Root><Brands><Brand Name=\"Railsite Games\"><FB_URL Value=\"https://social.example.org/served\" />"
    "</Brand></Brands></Root>";

/// Runs a coroutine without being the facade.
class RoutineHost final : public platform::Behaviour {};

/// Starts the facade as the first scene would, and steps frames until the start-up reached the
/// ad networks or `maxSeconds` passed.
bool StartUp(AdsApp& a, double maxSeconds, railsite::test::FrameStats* stats = nullptr) {
    a.app.Make("Ads")->AddComponent<AdInitializer>();
    // The awaited line is also reached when the server cannot be used, but not when it delivers a
    // faulty document; the wait then lasts until maxSeconds and gives false.
    return StepUntil(a.app, [&] { return a.app.log().Contains("Will Initialize ads now"); }, maxSeconds, stats);
}

// Reads the instance directly instead of through GetInstance, which could create one. It must be
// called only after a handler exists.
std::vector<AdvertisementEventType> EventTypes() {
    std::vector<AdvertisementEventType> types;
    for (const auto& e : AdvertisementHandler::instance->AdEvents) types.push_back(e.DefinedName);
    return types;
}

}  // namespace

// The built-in text takes effect in two steps: the first start only writes it to the local copy,
// and the second start reads it from there.
TEST(AdSettingsSources, WithoutAnyCopyTheBuiltInTextIsWrittenAndTheNextStartUsesIt) {
    AdsApp a;
    AdvertisementHandler* h = AdvertisementHandler::GetInstance();
    ASSERT_NE(h, nullptr);
    // No events are loaded yet, although the file is already written. The failure order does not
    // depend on the file and has its five defaults.
    EXPECT_TRUE(h->AdEvents.empty());
    EXPECT_EQ(h->FailureStack.size(), 5u);
    EXPECT_EQ(ReadText(a.LocalCopy()), AdvertisementHandler::GetFileXMLData());
    EXPECT_TRUE(a.app.log().Contains("No File Found At Persistance Storage... Trying To Save Assets File To Storage"));
    EXPECT_TRUE(a.app.log().Contains("No File Found At Assets As Well... Trying To Save Hard Coded XML To Storage"));
    EXPECT_TRUE(a.app.log().Contains("Loading Of All Files Done"));
    EXPECT_EQ(a.app.log().Count("returning instance"), 1);
    EXPECT_EQ(AdvertisementHandler::GetInstance(), h);
    EXPECT_EQ(a.app.log().Count("Creating Ads Handler Instance"), 1);

    // The next start.
    AdvertisementHandler::ResetClassState();
    // Stands in for a new process: the class state is gone but the file remains. The old pointer
    // must not be used after this, so it is fetched again below.
    a.app.log().Clear();
    h = AdvertisementHandler::GetInstance();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->AdEvents.size(), 4u);
    EXPECT_TRUE(a.app.log().Contains("Read File Done"));
    EXPECT_EQ(a.app.log().Errors(), 0);
}

// Both copies exist with different events. A sound local copy hides the assets copy completely,
// and nothing from the two is merged.
TEST(AdSettingsSources, TheLocalCopyComesFirstThenTheAssetsCopyWhichIsKept) {
    AdsApp a;
    WriteText(a.AssetsCopy(), OneEvent("GameFail"));
    WriteText(a.LocalCopy(), OneEvent("GamePause"));
    ASSERT_NE(AdvertisementHandler::GetInstance(), nullptr);
    EXPECT_EQ(EventTypes(), std::vector{AdvertisementEventType::GamePause});
    EXPECT_TRUE(a.app.log().Contains("Trying to Read Persistance Storage " + a.LocalCopy()));

    // A local copy that is not XML counts as none: the assets copy takes its place.
    for (const std::string broken : {"", "<Plindrot_SERVER><Advert"}) {
        // The state has to be reset before each round, or GetInstance would return the handler
        // made earlier and not look at the files.
        AdvertisementHandler::ResetClassState();
        a.app.log().Clear();
        WriteText(a.LocalCopy(), broken);
        ASSERT_NE(AdvertisementHandler::GetInstance(), nullptr);
        EXPECT_EQ(EventTypes(), std::vector{AdvertisementEventType::GameFail});
        EXPECT_TRUE(a.app.log().Contains("Trying to Read " + a.AssetsCopy()));
        // The assets copy is not only applied but also written over the broken file, so the next
        // start finds a good local copy.
        EXPECT_EQ(ReadText(a.LocalCopy()), OneEvent("GameFail"));
        // New content goes to a file with this suffix first. One left behind would mean that the
        // replacement did not finish.
        EXPECT_FALSE(std::filesystem::exists(a.LocalCopy() + ".part"));
    }
}

// An assets copy that is XML but breaks a rule is not replaced by the built-in text; GetInstance
// gives null, and callers have to cope with that.
TEST(AdSettingsSources, AnAssetsCopyThatStopsLeavesNoHandlerAndTheNextRequestTriesAgain) {
    AdsApp a;
    WriteText(a.AssetsCopy(), "<Plindrot_SERVER><Advertisement /></Plindrot_SERVER>");
    EXPECT_EQ(AdvertisementHandler::GetInstance(), nullptr);
    EXPECT_TRUE(a.app.log().Contains("the local ad settings document stops at line 1: 'Advertisement' has no Name"));
    a.app.log().Clear();
    // The log was cleared before, so the creation line seen below comes from a new attempt and the
    // failure was not remembered. Without a handler the facade ends there and sends no request.
    a.app.Make("Ads")->AddComponent<AdInitializer>();
    a.app.Frames(2);
    EXPECT_TRUE(a.app.log().Contains("Creating Ads Handler Instance"));
    EXPECT_TRUE(a.app.log().Contains("Error Initializing Ads"));
    EXPECT_FALSE(a.app.log().Contains("Requesting For Online File"));
}

// The new text is written beside the local copy and then takes its place, so a failed write costs
// nothing but the update.
TEST(AdSettingsSources, ALocalCopyThatCannotBeReplacedStaysWhole) {
    AdsApp a;
    AdvertisementHandler h;
    WriteText(a.LocalCopy(), OneEvent("GamePause"));
    // A directory with the name of the temporary file makes opening that file fail.
    std::filesystem::create_directories(a.LocalCopy() + ".part");  // the write beside it cannot happen
    EXPECT_FALSE(h.ReplaceLocalXMLFileWithFileData(OneEvent("GameFail")));
    EXPECT_EQ(ReadText(a.LocalCopy()), OneEvent("GamePause"));
    EXPECT_EQ(a.app.log().Errors(), 1);
    EXPECT_FALSE(a.app.log().Contains("File written."));

    // With the obstacle gone the same handler succeeds, so the earlier failure left nothing behind
    // that blocks a retry.
    std::filesystem::remove(a.LocalCopy() + ".part");
    EXPECT_TRUE(h.ReplaceLocalXMLFileWithFileData(OneEvent("GameFail")));
    EXPECT_EQ(ReadText(a.LocalCopy()), OneEvent("GameFail"));
    EXPECT_FALSE(std::filesystem::exists(a.LocalCopy() + ".part"));
    EXPECT_TRUE(a.app.log().Contains("File written."));
}

// Both ad documents are on offer, and the event GameComplete shows that the one for the package
// was taken.
TEST(AdSettingsSources, TheServerDocumentByPackageWinsIsAppliedAndKept) {
    LoopbackServer server;
    server.Put(kPackagePath, OneEvent("GameComplete"));
    server.Put(kDefaultPath, OneEvent("GameFail"));
    server.Put(kBrandsPath, kBrands);
    AdsApp a;
    // The address ends in a slash here and has none in the next test. The requested paths are the
    // same in form, so either spelling works.
    AdvertisementHandler::settingsServerOverride = server.base() + "/";
    ASSERT_TRUE(StartUp(a, 10.0));
    // The default document is missing from the list: it is asked for only when the one for the
    // package is not found. The brands come last.
    const std::vector<std::string> asked = {"/" + kPackagePath, "/" + kBrandsPath};
    EXPECT_EQ(server.Requests(), asked);
    EXPECT_EQ(EventTypes(), std::vector{AdvertisementEventType::GameComplete});
    EXPECT_EQ(ReadText(a.LocalCopy()), OneEvent("GameComplete"));
    EXPECT_TRUE(a.app.log().Contains("Tring To Read From" + server.base() + "/" + kPackagePath));
    EXPECT_TRUE(a.app.log().Contains("File written."));
    EXPECT_EQ(AdInitializer::SelectedBrand.FB_URL, "https://social.example.org/served");
    EXPECT_TRUE(a.app.log().Contains("Found Brand"));
}

TEST(AdSettingsSources, WithoutAPackageDocumentTheBrandsDefaultIsAskedForNext) {
    LoopbackServer server;
    server.Put(kDefaultPath, OneEvent("GameFail"));
    AdsApp a;
    AdvertisementHandler::settingsServerOverride = server.base();
    ASSERT_TRUE(StartUp(a, 10.0));
    // The full sequence of three. The second request is seen here with a plain blank, while the
    // log below shows the address as sent.
    const std::vector<std::string> asked = {"/" + kPackagePath, "/" + kDefaultPath, "/" + kBrandsPath};
    EXPECT_EQ(server.Requests(), asked);
    EXPECT_TRUE(a.app.log().Contains("No Ads File With Package Name Found  Trying To Read Default XML File With Path " +
                                     server.base() + "/advertisement_settings/Default_Railsite%20Games.xml"));
    EXPECT_EQ(EventTypes(), std::vector{AdvertisementEventType::GameFail});
    // The default document is stored just as one for the package would be, so the next start can
    // use it without the server.
    EXPECT_EQ(ReadText(a.LocalCopy()), OneEvent("GameFail"));
    // No brands document: the configured brand stays and the ads start all the same.
    EXPECT_TRUE(a.app.log().Contains("Error Reading Brand File Online"));
    EXPECT_EQ(AdInitializer::SelectedBrand.BrandName, TULKSettings::getBrand().BrandName);
}

// Two kinds of failure end differently. If no document arrives, start-up goes on to the brands and
// the networks; if a faulty one arrives, start-up ends there without trying the default.
TEST(AdSettingsSources, AServerThatFailsKeepsTheLocalCopyAndTheFramesRunning) {
    struct Case {
        const char* what;
        std::string base;          // below the loopback server's address ("" for a closed port)
        std::string packageBody;   // served at the package path when not empty
        bool reachesTheNetworks;   // AdFileDidLoaded, then the brands fetch, ran
        AdvertisementEventType events = AdvertisementEventType::GamePause;  // the local copy's
    };
    // In the last row the inner document supplies GameComplete, then the privacy dialogue stops
    // for want of its link. The run goes on with GameComplete while the file still holds
    // GamePause, the one row where the two differ.
    const Case cases[] = {
        {"404 twice", "", "", true},
        {"500", "/status/500", "", true},
        {"refused", "refused", "", true},
        {"stalled past the timeout", "/stall", "", true},
        {"truncated", "/truncated", "", true},
        {"oversize", "/oversize", "", true},
        {"not XML", "", "this is not XML", false},
        // What it applied before its fault stays for the run, but it is not kept.
        {"a document that stops", "",
         "<Plindrot_SERVER>" + OneEvent("GameComplete") + "<PrivacyDialogue><Text>t</Text></PrivacyDialogue></Plindrot_SERVER>",
         false, AdvertisementEventType::GameComplete},
    };
    for (const Case& c : cases) {
        LoopbackServer server;
        if (!c.packageBody.empty()) server.Put(kPackagePath, c.packageBody);
        AdsApp a;
        // Set after AdsApp has been created, since Current is reached through it, and kept short
        // so that the stalled row ends soon.
        platform::WebSystem::Current()->totalTimeout = 0.3f;
        WriteText(a.LocalCopy(), OneEvent("GamePause"));
        // 'refused' is not a path but picks a port on which nobody listens; other values are
        // appended to the address of the running server.
        AdvertisementHandler::settingsServerOverride =
            c.base == "refused" ? "http://127.0.0.1:" + std::to_string(railsite::test::ClosedLoopbackPort())
                                : server.base() + c.base;
        a.app.Make("Ads")->AddComponent<AdInitializer>();
        a.app.Frames(1);
        ASSERT_TRUE(a.app.log().Contains("Requesting For Online File")) << c.what;
        if (c.base == "/stall") {
            // Frames that sent the request and polled it have returned while the server still holds
            // the answer (its timeout is 0.3 s away): no frame waited on the network.
            a.app.Frames(3);
            EXPECT_EQ(a.app.log().CountPrefix("No Ads File With Package Name Found"), 0) << c.what;
        }
        railsite::test::FrameStats stats;
        // Waits for either ending, because a faulty document never leads to the line about
        // initializing ads.
        auto ended = [&] {
            return a.app.log().Contains("Will Initialize ads now") ||
                   a.app.log().CountPrefix("the server's ad settings document") > 0;
        };
        ASSERT_TRUE(StepUntil(a.app, ended, 10.0, &stats)) << c.what;
        // A few more frames give a late write or a wrongly continued start-up the chance to show
        // before the checks.
        a.app.Frames(3);
        // The frame time is only printed. A limit would depend on the machine, so the check that
        // no frame waits is the one in the stalled row above.
        std::cout << "[ figure ] longest frame while the server was " << c.what << ": " << stats.longestMs
                  << " ms over " << stats.frames << " frames\n";
        EXPECT_EQ(ReadText(a.LocalCopy()), OneEvent("GamePause")) << c.what;
        EXPECT_EQ(EventTypes(), std::vector{c.events}) << c.what;
        // Unchanged content alone would not reveal a write that began and failed, so the log is
        // checked as well.
        EXPECT_FALSE(a.app.log().Contains("File write Start")) << c.what;
        EXPECT_EQ(a.app.log().Contains("Will Initialize ads now"), c.reachesTheNetworks) << c.what;
        EXPECT_EQ(a.app.log().Contains("Error Reading Brand File Online"), c.reachesTheNetworks) << c.what;
        if (c.reachesTheNetworks) {
            EXPECT_TRUE(a.app.log().Contains("Error Retrieving Server Ads File")) << c.what;
        }
    }
}

TEST(AdSettingsSources, AnEmptyServerAddressMakesNoRequestAndFailsAtOnce) {
    LoopbackServer server;  // running, but never addressed
    AdsApp a;
    // The test depends on the default being empty; if a build sets an address, it ends here
    // instead of sending requests elsewhere.
    ASSERT_EQ(TULKSettings::getSETTINGS_SERVER_URL(), "");
    a.app.Make("Ads")->AddComponent<AdInitializer>();
    a.app.Frames(5);
    const std::vector<std::string> lines = a.app.log().Texts();
    const char* expected[] = {
        "Tryng Onlien File Read",
        "Requesting For Online File",
        ("No Ads File With Package Name Found  Trying To Read Default XML File With Path "
         "/advertisement_settings/Default_Railsite%20Games.xml"),
        "Error Retrieving Server Ads File",
        "Error Reading Brand File Online",
        "Will Initialize ads now",
    };
    // Each search begins where the last one matched, so the lines must appear in this order, with
    // others allowed between them. Whole lines are compared, not parts.
    auto at = lines.begin();
    for (const char* line : expected) {
        at = std::find(at, lines.end(), line);
        EXPECT_NE(at, lines.end()) << "missing or out of order: " << line;
    }
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_EQ(platform::WebSystem::Current()->Pending(), 0u);
    // No request is made, so none is reported as failing: only that nothing is asked for.
    EXPECT_EQ(a.app.log().CountPrefix("request for "), 0);
    // One line for each document that would have been asked for: the package's, the brand's
    // default and the brands list.
    EXPECT_EQ(a.app.log().CountPrefix("no settings server address is set"), 3);
}

// Package and brand names become one path segment each. Left as they are, a slash or question mark
// in them would change which address is requested.
TEST(AdSettingsSources, NamesEnterRequestPathsPercentEncoded) {
    AdsApp a;
    const std::string base = "http://127.0.0.1:" + std::to_string(railsite::test::ClosedLoopbackPort());
    AdvertisementHandler::settingsServerOverride = base;
    // The slashes must become %2F and the question mark %3F, while the dots stay. The two dots
    // then no longer form a segment of their own and cannot lead up a directory.
    TULKSettings::SetANDROID_PACKAGE("com.x/../secret?q");
    AdInitializer::SelectedBrand.BrandName = "A&B Games";
    auto* host = a.app.Make("Host")->AddComponent<RoutineHost>();
    // The instance is set by hand, without GetInstance and its search of the local files, because
    // only the online part is tested. It has to exist before the coroutine is started on it.
    AdvertisementHandler::instance = std::make_unique<AdvertisementHandler>();
    host->StartCoroutine(AdvertisementHandler::instance->LoadAdvertisementSettingsOnline());
    ASSERT_TRUE(StepUntil(a.app, [&] { return a.app.log().Contains("Error Retrieving Server Ads File"); }, 10.0));
    // Nobody listens on the port, so the failed request is reported with its full address, which
    // is how the encoded path can be read without a server.
    EXPECT_EQ(a.app.log().CountPrefix("request for '" + base + "/advertisement_settings/com.x%2F..%2Fsecret%3Fq.xml' failed"),
              1);
    EXPECT_TRUE(a.app.log().Contains("No Ads File With Package Name Found  Trying To Read Default XML File With Path " +
                                     base + "/advertisement_settings/Default_A%26B%20Games.xml"));
}

// The bot's journey through the whole game from the splash, as CI runs it: with no settings server,
// against one serving the shipped document and against one that answers every request with an
// error; a recorded journey replayed; journeys killed part-way and started again.
#include <gtest/gtest.h>

#include <random>

#include "support/LoopbackServer.h"
#include "support/RunBinary.h"
#include "support/TestApp.h"

using railsite::test::LoopbackServer;
using railsite::test::ReadFile;
using railsite::test::RunRailsite;
using railsite::test::RunRailsiteKilledAfter;
using railsite::test::TempDir;

namespace {

const std::string kPackagePath = "/advertisement_settings/com.railsitegames.railsite.xml";

// The run's clock starts at the same moment each time, so stored dates repeat too.
std::vector<std::string> Journey(const std::string& data, const std::string& log) {
    return {"--headless", "--fixed-dt", "0.0166667", "--now", "2026-06-01T12:00:00",
            "--autoplay", "--data-dir", data, "--log", log};
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

std::string Pref(const std::string& data, const std::string& key) {
    std::string v = RunRailsite({"prefs", "get", key, "--data-dir", data}).out;
    if (!v.empty() && v.back() == '\n') v.pop_back();
    return v;
}

/// Every screen, dialog and level of a whole journey, in order.
void ExpectWholeJourney(const std::string& out) {
    size_t at = 0;
    for (const char* step :
         {"screen Splash", "screen MainMenu", "dialog the daily reward (Claim Button)", "screen LevelSelection",
          "level 1 is locked", "screen Gameplay", "level 0 complete", "level 1 complete", "level 2 complete",
          "level 3 complete", "level 4 complete", "level 5 complete", "screen LevelSelection", "screen Store",
          "store asks", "screen MainMenu", "dialog the rate-us dialog", "screen ProductPurchase",
          "bought a product", "screen MainMenu", "music volume", "quality", "journey done"}) {
        const size_t next = out.find(std::string("autoplay: ") + step, at);
        ASSERT_NE(next, std::string::npos) << "no '" << step << "' after what came before:\n" << out;
        at = next;
    }
}

enum class Server { None, Shipped, Errors };

void PrintTo(Server s, std::ostream* os) {
    *os << (s == Server::None ? "none" : s == Server::Shipped ? "shipped" : "errors");
}

class JourneyWithSettings : public ::testing::TestWithParam<Server> {};

}  // namespace

TEST_P(JourneyWithSettings, GoesThroughEveryScreenAndEndsWithAllLevelsOpenAndTheWalletAccountedFor) {
    const std::string dir = TempDir("journey");
    LoopbackServer server;
    std::string address;  // "" makes no request: the local copy, the shipped one, the built-in text
    if (GetParam() == Server::Shipped) {
        server.Put(kPackagePath.substr(1),
                   ReadFile(std::string(RAILSITE_SOURCE_ASSETS) + "/TULKAds/ManualXML/com.railsitegames.railsite.xml"));
        address = server.base();
    } else if (GetParam() == Server::Errors) {
        address = server.base() + "/status/500";
    }
    std::vector<std::string> args = Journey(dir + "/data", dir + "/log.txt");
    args.insert(args.end(), {"--settings-server", address});
    auto r = RunRailsite(args);
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    ExpectWholeJourney(r.out);
    EXPECT_TRUE(Has(r.out, "autoplay: ads requested ")) << r.out;
    EXPECT_TRUE(Has(r.out, "as stored")) << r.out;
    EXPECT_EQ(Pref(dir + "/data", "UnlockedLevelsCount"), "6");

    const std::string log = ReadFile(dir + "/log.txt");
    EXPECT_TRUE(Has(log, "Quting Application"));
    const std::vector<std::string> asked = server.Requests();
    switch (GetParam()) {
        case Server::None:
            EXPECT_TRUE(asked.empty());
            break;
        case Server::Shipped:
            EXPECT_TRUE(Has(log, "Tring To Read From" + server.base() + kPackagePath)) << log;
            EXPECT_FALSE(Has(log, "Error Retrieving Server Ads File"));
            break;
        case Server::Errors:
            ASSERT_FALSE(asked.empty());
            EXPECT_EQ(asked[0], "/status/500" + kPackagePath);
            EXPECT_TRUE(Has(log, "Error Retrieving Server Ads File"));
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(Servers, JourneyWithSettings, ::testing::Values(Server::None, Server::Shipped, Server::Errors),
                         [](const auto& info) {
                             std::ostringstream name;
                             PrintTo(info.param, &name);
                             return name.str();
                         });

TEST(Journey, ARecordedJourneyReplaysToTheSameLogAndStore) {
    const std::string dir = TempDir("journey-replay");
    const std::string record = dir + "/journey.replay";
    std::vector<std::string> first = Journey(dir + "/first", dir + "/first.log");
    first.insert(first.end(), {"--settings-server", "", "--record", record});
    auto a = RunRailsite(first);
    ASSERT_EQ(a.exitCode, 0) << a.out << a.err;
    auto b = RunRailsite({"--headless", "--fixed-dt", "0.0166667", "--now", "2026-06-01T12:00:00", "--settings-server",
                          "", "--replay", record, "--data-dir", dir + "/second", "--log", dir + "/second.log"});
    ASSERT_EQ(b.exitCode, 0) << b.err;
    // The runs' data folders differ, and the ad settings name their file in it.
    auto unfolder = [](std::string log, const std::string& folder) {
        for (size_t at; (at = log.find(folder)) != std::string::npos;) log.replace(at, folder.size(), "<data>");
        return log;
    };
    const std::string logA = unfolder(ReadFile(dir + "/first.log"), dir + "/first");
    const std::string logB = unfolder(ReadFile(dir + "/second.log"), dir + "/second");
    EXPECT_TRUE(Has(logA, "Scene loaded: ProductPurchase"));
    EXPECT_EQ(logA, logB);
    const auto storeA = RunRailsite({"prefs", "list", "--data-dir", dir + "/first"});
    const auto storeB = RunRailsite({"prefs", "list", "--data-dir", dir + "/second"});
    EXPECT_TRUE(Has(storeA.out, "UnlockedLevelsCount"));
    EXPECT_EQ(storeA.out, storeB.out);
}

namespace {

struct KillPoint {
    const char* after;  // the bot's line after which the process is killed
};

void PrintTo(const KillPoint& k, std::ostream* os) { *os << k.after; }

class JourneyKilled : public ::testing::TestWithParam<KillPoint> {};

/// The highest level the run's output says it completed; -1 when none.
int LastCompleted(const std::string& out) {
    int last = -1;
    for (int level = 0; level < 6; ++level)
        if (Has(out, "autoplay: level " + std::to_string(level) + " complete")) last = level;
    return last;
}

}  // namespace

TEST_P(JourneyKilled, StartingAgainLosesNothingStoredAndTheBotGoesOnToTheEnd) {
    const std::string dir = TempDir("journey-killed");
    const std::string data = dir + "/data";
    // Some frames after the line: where exactly changes from run to run, and the trace says.
    std::random_device entropy;
    const int delayMs = std::uniform_int_distribution<int>(0, 400)(entropy);
    SCOPED_TRACE("killed " + std::to_string(delayMs) + " ms after '" + GetParam().after + "'");

    std::vector<std::string> args = Journey(data, dir + "/first.log");
    args.insert(args.end(), {"--settings-server", ""});
    bool killed = false;
    auto first = RunRailsiteKilledAfter(args, GetParam().after, delayMs, killed);
    ASSERT_TRUE(killed) << first.out << first.err;

    // What the killed run went past is stored: each completed level opened the next, a pack the
    // bot left the store after is in the wallet, a claimed reward is not offered again.
    ASSERT_EQ(RunRailsite({"prefs", "list", "--data-dir", data}).exitCode, 0) << "the store still reads";
    const int unlocked = std::stoi(Pref(data, "UnlockedLevelsCount"));
    EXPECT_GE(unlocked, std::min(6, LastCompleted(first.out) + 2)) << first.out;
    const size_t store = first.out.find("autoplay: screen Store");
    if (store != std::string::npos && first.out.find("autoplay: screen LevelSelection", store) != std::string::npos) {
        EXPECT_GE(std::stoi(Pref(data, "TotalCoins")), 20000);
    }

    args = Journey(data, dir + "/second.log");
    args.insert(args.end(), {"--settings-server", ""});
    auto second = RunRailsite(args);
    ASSERT_EQ(second.exitCode, 0) << second.out << second.err;
    EXPECT_TRUE(Has(second.out, "playing on from level " + std::to_string(unlocked - 1))) << second.out;
    if (Has(first.out, "autoplay: dialog the daily reward (Claim Button)")) {
        EXPECT_FALSE(Has(second.out, "daily reward (Claim Button)")) << "claimed once a day";
    }
    EXPECT_TRUE(Has(second.out, "autoplay: journey done")) << second.out;
    EXPECT_EQ(Pref(data, "UnlockedLevelsCount"), "6");
}

INSTANTIATE_TEST_SUITE_P(Points, JourneyKilled,
                         ::testing::Values(KillPoint{"autoplay: level 2 complete"}, KillPoint{"autoplay: screen Store"},
                                           KillPoint{"autoplay: screen ProductPurchase"}),
                         [](const auto& info) {
                             std::string name;
                             for (char c : std::string(info.param.after).substr(10))
                                 if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                             return name;
                         });

// The bot's journey through the whole game from the splash, as CI runs it: with no settings server,
// against one serving the shipped document and against one that answers every request with an
// error; a recorded journey replayed; journeys killed part-way and started again.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <random>
#include <regex>
#include <sstream>

#include "app/JourneyLedger.h"
#include "shell/ShellTestSupport.h"
#include "support/LoopbackServer.h"
#include "support/RunBinary.h"
#include "support/TestApp.h"

using railsite::JourneyLedger;
using railsite::test::LoopbackServer;
using railsite::test::ShellApp;
using railsite::test::ReadFile;
using railsite::test::RunRailsite;
using railsite::test::TempDir;

namespace {

const std::string kPackagePath = "/advertisement_settings/com.railsitegames.railsite.xml";

// The run's clock starts at the same moment each time, so stored dates repeat too; "" as the
// settings server makes no request.
std::vector<std::string> Journey(const std::string& data, const std::string& log) {
    return {"--headless", "--fixed-dt", "0.0166667", "--now", "2026-06-01T12:00:00", "--autoplay",
            "--data-dir", data, "--log", log, "--settings-server", ""};
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

std::string Pref(const std::string& data, const std::string& key) {
    std::string v = RunRailsite({"prefs", "get", key, "--data-dir", data}).out;
    if (!v.empty() && v.back() == '\n') v.pop_back();
    return v;
}

/// An int of the store; 0 when absent, as the game reads it.
int IntPref(const std::string& data, const std::string& key) { return std::atoi(Pref(data, key).c_str()); }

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
    args.back() = address;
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
    first.insert(first.end(), {"--record", record});
    auto a = RunRailsite(first);
    ASSERT_EQ(a.exitCode, 0) << a.out << a.err;
    auto b = RunRailsite({"--headless", "--fixed-dt", "0.0166667", "--now", "2026-06-01T12:00:00", "--settings-server",
                          "", "--replay", record, "--data-dir", dir + "/second", "--log", dir + "/second.log"});
    ASSERT_EQ(b.exitCode, 0) << b.err;
    // The runs' data folders differ, and the ad settings name their file in it; a refused icon
    // download says how long the connection took ("after 1 ms"), which no replay can repeat.
    auto unfolder = [](std::string log, const std::string& folder) {
        for (size_t at; (at = log.find(folder)) != std::string::npos;) log.replace(at, folder.size(), "<data>");
        return std::regex_replace(log, std::regex(" after [0-9]+ ms"), " after <time>");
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

/// The highest level the run's output says it started on; -1 when none. A level starts only once
/// the one before it is complete and its gift taken.
int LastStarted(const std::string& out) {
    int last = -1;
    for (int level = 0; level < 6; ++level)
        if (Has(out, "autoplay: level " + std::to_string(level) + " task")) last = level;
    return last;
}

}  // namespace

TEST(Journey, KilledAtAFrameAndStartedAgainItLosesNothingStoredAndGoesOnToTheEnd) {
    const std::string dir = TempDir("journey-killed");
    // The whole journey's length in frames: the same every time (fixed frames, one seed, one clock).
    auto whole = RunRailsite(Journey(dir + "/whole", dir + "/whole.log"));
    ASSERT_EQ(whole.exitCode, 0) << whole.out << whole.err;
    const size_t at = whole.out.find(" s wall time, ");
    ASSERT_NE(at, std::string::npos) << whole.out;
    const int frames = std::stoi(whole.out.substr(at + 14));

    // A random frame in each of three stretches: the first menus and dialogs, the levels, and the
    // store, products and settings at the end. The trace names the frame, to run it again.
    std::random_device entropy;
    std::mt19937 pick(entropy());
    for (auto [from, to] : {std::pair{0.001, 0.01}, std::pair{0.1, 0.9}, std::pair{0.985, 0.999}}) {
        const int kill = static_cast<int>(std::uniform_real_distribution<double>(from, to)(pick) * frames);
        SCOPED_TRACE("RAILSITE_KILL_AT_FRAME=" + std::to_string(kill) + " of " + std::to_string(frames));
        const std::string data = dir + "/at-" + std::to_string(kill);
        auto first = RunRailsite(Journey(data, data + "-first.log"), {"RAILSITE_KILL_AT_FRAME=" + std::to_string(kill)});
        ASSERT_EQ(first.exitCode, 128 + SIGKILL) << first.out << first.err;

        // What the killed run went past is stored: the wallet and owned counts hold exactly what
        // its log (written to the end of the last whole frame) granted and spent, each level it went
        // on to was opened, a claimed reward is not offered again.
        const auto stored = RunRailsite({"prefs", "list", "--data-dir", data});
        ASSERT_EQ(stored.exitCode, 0) << "the store still reads";
        {
            ShellApp reader;  // the catalogue the log's product names are looked up in
            JourneyLedger account;
            std::istringstream log(ReadFile(data + "-first.log"));
            for (std::string line; std::getline(log, line);) account.Read(line);
            for (const auto& [key, expected] : account.Expected()) {
                const std::string row = key + "\tint\t" + std::to_string(expected) + "\n";
                EXPECT_TRUE(Has(stored.out, row) || (expected == 0 && !Has(stored.out, key + "\t")))
                    << key << " should be " << expected << ":\n" << stored.out;
            }
        }
        const int unlocked = IntPref(data, "UnlockedLevelsCount");
        EXPECT_GE(unlocked, LastStarted(first.out) + 1) << first.out;

        auto second = RunRailsite(Journey(data, data + "-second.log"));
        ASSERT_EQ(second.exitCode, 0) << second.out << second.err;
        EXPECT_TRUE(Has(second.out, "playing on from level " + std::to_string(std::max(0, unlocked - 1))))
            << second.out;
        if (Has(first.out, "autoplay: screen LevelSelection")) {
            EXPECT_FALSE(Has(second.out, "daily reward (Claim Button)")) << "claimed once a day";
        }
        EXPECT_TRUE(Has(second.out, "autoplay: journey done")) << second.out;
        EXPECT_EQ(Pref(data, "UnlockedLevelsCount"), "6");
    }
}

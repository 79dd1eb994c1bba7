// The bot plays through the game's own controls; record and replay reproduce a run exactly.
#include <gtest/gtest.h>

#include <fstream>

#include "support/RunBinary.h"
#include "support/TestApp.h"

using railsite::test::ReadFile;
using railsite::test::RunRailsite;
using railsite::test::TempDir;

TEST(Autoplay, CompletesAllSixLevelsInOrderAndUnlocksThem) {
    std::string dir = TempDir("autoplay-all");
    auto r = RunRailsite({"--headless", "--fixed-dt", "0.0166667", "--autoplay", "--data-dir", dir});
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    for (int level = 0; level < 6; ++level) {
        std::string done = "autoplay: level " + std::to_string(level) + " complete";
        EXPECT_NE(r.out.find(done), std::string::npos) << r.out;
    }
    auto unlocked = RunRailsite({"prefs", "get", "UnlockedLevelsCount", "--data-dir", dir});
    EXPECT_EQ(unlocked.out, "6\n");
}

TEST(Autoplay, ARecordedRunReplaysToTheSameLogAndStore) {
    std::string dir = TempDir("autoplay-replay");
    std::string record = dir + "/level1.replay";
    auto first = RunRailsite({"--headless", "--fixed-dt", "0.0166667", "--autoplay", "--level", "1", "--record",
                              record, "--log", dir + "/first.log", "--data-dir", dir + "/first"});
    ASSERT_EQ(first.exitCode, 0) << first.out << first.err;
    auto second = RunRailsite({"--headless", "--fixed-dt", "0.0166667", "--replay", record, "--log",
                               dir + "/second.log", "--data-dir", dir + "/second"});
    ASSERT_EQ(second.exitCode, 0) << second.err;
    std::string a = ReadFile(dir + "/first.log"), b = ReadFile(dir + "/second.log");
    // The runs' data folders differ, and the ad settings name their file in it.
    auto unfolder = [](std::string& log, const std::string& folder) {
        for (size_t at; (at = log.find(folder)) != std::string::npos;) log.replace(at, folder.size(), "<data>");
    };
    unfolder(a, dir + "/first");
    unfolder(b, dir + "/second");
    EXPECT_GT(a.size(), 0u);
    EXPECT_EQ(a, b);
    auto storeA = RunRailsite({"prefs", "list", "--data-dir", dir + "/first"});
    auto storeB = RunRailsite({"prefs", "list", "--data-dir", dir + "/second"});
    EXPECT_EQ(storeA.out, storeB.out);
    EXPECT_NE(storeA.out.find("UnlockedLevelsCount"), std::string::npos);
}

TEST(Autoplay, ARunThatEndsBeforeTheLevelIsDoneFails) {
    std::string dir = TempDir("autoplay-short");
    auto r = RunRailsite({"--headless", "--autoplay", "--level", "2", "--frames", "120", "--data-dir", dir});
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.err.find("autoplay failed"), std::string::npos) << r.err;
    auto unlocked = RunRailsite({"prefs", "get", "UnlockedLevelsCount", "--data-dir", dir});
    EXPECT_EQ(unlocked.out, "3\n") << "the bot opened the level it plays, as level selection requires";
}

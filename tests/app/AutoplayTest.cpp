// The bot plays through the game's own controls; record and replay reproduce a run exactly.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "support/RunBinary.h"
#include "support/TestApp.h"

using railsite::test::ReadFile;
using railsite::test::RunRailsite;
using railsite::test::TempDir;

namespace {

// A test parameter: the word given to --input, and the rule that the frames of the resulting
// recording must pass.
struct Device {
    const char* input;
    // Whether a recorded frame holds only what this device can give.
    std::function<bool(const nlohmann::json&)> only;
};

void PrintTo(const Device& d, std::ostream* os) { *os << d.input; }

bool IsPadKey(const std::string& key) { return key.rfind("joystick button ", 0) == 0; }

// With pad set, the frame's keys must all be joystick buttons; without it, none may be. A frame
// with no k passes either way, while a k of escape passes only with pad false.
bool Keys(const nlohmann::json& f, bool pad) {
    for (const auto& k : f.value("k", nlohmann::json::array()))
        if (IsPadKey(k.get<std::string>()) != pad) return false;
    return true;
}

// Tests that the fields are absent, not that they are empty or zero: a frame that carries b with
// the value 0 still fails.
bool NoPointer(const nlohmann::json& f) {
    return !f.contains("b") && !f.contains("click") && !f.contains("hold") && !f.contains("t");
}

class AutoplayDevice : public ::testing::TestWithParam<Device> {};

}  // namespace

// Plays the whole journey with one device, then reads the recording back line by line, one JSON
// frame to a line after the header. The unlocked count is read by a second run of the program, so
// it shows what the first run left in the data folder.
TEST_P(AutoplayDevice, CompletesAllSixLevelsInOrderWithThatDeviceAloneAndUnlocksThem) {
    std::string dir = TempDir(std::string("autoplay-") + GetParam().input);
    const std::string record = dir + "/run.replay";
    auto r = RunRailsite({"--headless", "--fixed-dt", "0.0166667", "--autoplay", "--input", GetParam().input,
                          "--record", record, "--data-dir", dir});
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    for (int level = 0; level < 6; ++level) {
        std::string done = "autoplay: level " + std::to_string(level) + " complete";
        EXPECT_NE(r.out.find(done), std::string::npos) << r.out;
    }
    auto unlocked = RunRailsite({"prefs", "get", "UnlockedLevelsCount", "--data-dir", dir});
    EXPECT_EQ(unlocked.out, "6\n");

    std::istringstream lines(ReadFile(record));
    std::string line;
    std::getline(lines, line);  // the header
    int frames = 0, twoFingers = 0;
    while (std::getline(lines, line)) {
        const nlohmann::json f = nlohmann::json::parse(line);
        ++frames;
        EXPECT_TRUE(GetParam().only(f)) << "frame " << frames << ": " << line;
        if (f.contains("t") && f["t"].size() >= 2) ++twoFingers;
        // Stops at the first bad frame so a long recording doesn't repeat the failure for
        // thousands of lines. HasFailure covers the whole test, so a level check that failed
        // earlier also ends the loop after one frame.
        if (::testing::Test::HasFailure()) break;
    }
    EXPECT_GT(frames, 1000);
    if (std::string(GetParam().input) == "touch") {
        EXPECT_GT(twoFingers, 100) << "steering while holding GO takes two fingers";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Devices, AutoplayDevice,
    ::testing::Values(
        // The mouse presses the on-screen controls and the keys drive, as at a desk.
        Device{"mouse", [](const nlohmann::json& f) { return Keys(f, false) && !f.contains("t"); }},
        Device{"keys", [](const nlohmann::json& f) { return Keys(f, false) && NoPointer(f) && !f.contains("a"); }},
        Device{"gamepad", [](const nlohmann::json& f) { return Keys(f, true) && NoPointer(f); }},
        // A phone has its back button besides the screen: the journey quits through it.
        Device{"touch", [](const nlohmann::json& f) {
                   // Compares the whole list, so escape together with another key fails, and so
                   // does an empty k.
                   return (!f.contains("k") || f["k"] == nlohmann::json::array({"escape"})) && !f.contains("a") &&
                          !f.contains("b") && !f.contains("click") && !f.contains("hold");
               }}),
    [](const auto& info) { return std::string(info.param.input); });

class AutoplayRecording : public ::testing::TestWithParam<const char*> {};

// Fingers are recorded as touches and played back as touches.
TEST_P(AutoplayRecording, ARecordedRunReplaysToTheSameLogAndStore) {
    std::string dir = TempDir(std::string("autoplay-replay-") + GetParam());
    std::string record = dir + "/level1.replay";
    auto first = RunRailsite({"--headless", "--fixed-dt", "0.0166667", "--autoplay", "--level", "1", "--input",
                              GetParam(), "--record", record, "--log", dir + "/first.log", "--data-dir",
                              dir + "/first"});
    ASSERT_EQ(first.exitCode, 0) << first.out << first.err;
    // No --autoplay, --input or --level here: the recording has to drive the run. The step length
    // matches the first run's, and the separate data folder keeps the first run's stored values
    // out of this one.
    auto second = RunRailsite({"--headless", "--fixed-dt", "0.0166667", "--replay", record, "--log",
                               dir + "/second.log", "--data-dir", dir + "/second"});
    ASSERT_EQ(second.exitCode, 0) << second.err;
    std::string a = ReadFile(dir + "/first.log"), b = ReadFile(dir + "/second.log");
    // The runs' data folders differ, and the ad settings name their file in it.
    auto unfolder = [](std::string& log, const std::string& folder) {
        // The loop ends because the replacement text doesn't contain the folder path. The two
        // paths differ, so both logs need this before they can be compared.
        for (size_t at; (at = log.find(folder)) != std::string::npos;) log.replace(at, folder.size(), "<data>");
    };
    unfolder(a, dir + "/first");
    unfolder(b, dir + "/second");
    // Two empty logs would compare equal, so this keeps the next check from passing on nothing.
    EXPECT_GT(a.size(), 0u);
    EXPECT_EQ(a, b);
    auto storeA = RunRailsite({"prefs", "list", "--data-dir", dir + "/first"});
    auto storeB = RunRailsite({"prefs", "list", "--data-dir", dir + "/second"});
    EXPECT_EQ(storeA.out, storeB.out);
    EXPECT_NE(storeA.out.find("UnlockedLevelsCount"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Devices, AutoplayRecording, ::testing::Values("mouse", "touch"),
                         [](const auto& info) { return std::string(info.param); });

TEST(Autoplay, ARunThatEndsBeforeTheLevelIsDoneFails) {
    std::string dir = TempDir("autoplay-short");
    // 120 frames are too few to finish level 2, so the run has to fail. Levels count from 0, so
    // opening level 2 leaves 3 unlocked: 0, 1 and 2.
    auto r = RunRailsite({"--headless", "--autoplay", "--level", "2", "--frames", "120", "--data-dir", dir});
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.err.find("autoplay failed"), std::string::npos) << r.err;
    auto unlocked = RunRailsite({"prefs", "get", "UnlockedLevelsCount", "--data-dir", dir});
    EXPECT_EQ(unlocked.out, "3\n") << "the bot opened the level it plays, as level selection requires";
}

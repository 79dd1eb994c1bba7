// Replay files: what a recording plays back, and files that must be refused whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/input/Replay.h"
#include "support/TestApp.h"

using platform::InputFrame;
using platform::ReplayRecorder;
using platform::ReplaySource;
using railsite::test::Fixture;
using railsite::test::TempDir;

// Writes three frames through ReplayRecorder and reads them back through ReplaySource. Between
// them the frames fill keys, pointer, buttons, an axis, the click path and the hold offset, so a
// field lost on the way shows as an unequal frame.
TEST(Replay, PlaysBackWhatWasRecordedFrameByFrame) {
    const std::string file = TempDir("replay") + "/run.replay";
    std::vector<InputFrame> frames(3);
    frames[0].keys = {"w", "left alt"};
    frames[1].pointer = {12.5f, 300};
    frames[1].buttons = 1;
    frames[1].axes["Horizontal"] = -0.75f;
    frames[2].clickPath = "/Canvas/Pause";
    frames[2].holdOffset = {3, -4};
    {
        // The inner scope destroys the recorder before the file is appended to and opened for
        // reading.
        ReplayRecorder recorder;
        std::string error;
        ASSERT_TRUE(recorder.Open(file, {.scene = "Gameplay", .seed = 7, .fixedDt = 0.02}, error)) << error;
        for (int i = 0; i < 3; ++i) recorder.Record(i, frames[i]);
    }
    // Append mode is needed: a plain ofstream would truncate the recording.
    std::ofstream(file, std::ios::app) << "\n";  // blank lines are skipped

    ReplaySource source;
    std::string error;
    ASSERT_TRUE(source.Open(file, error)) << error;
    EXPECT_EQ(source.Header().scene, "Gameplay");
    EXPECT_EQ(source.Header().seed, 7u);
    EXPECT_DOUBLE_EQ(source.Header().fixedDt, 0.02);
    EXPECT_EQ(source.FrameCount(), 3);
    // One frame object is reused for all polls, so Poll must replace its whole content. The "w" of
    // frame 0 left behind in frame 1 would fail the comparison.
    InputFrame played;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(source.Poll(i, played)) << i;
        EXPECT_EQ(played, frames[i]) << i;
    }
    // Three frames have the indices 0 to 2, so 3 is the first one past the end.
    EXPECT_FALSE(source.Poll(3, played));
}

// One file that Open must refuse; the name becomes the last part of the test's name.
struct BadReplay {
    std::string name;
    std::string path;
    std::string error;  // a part of the one error, line included
};

// GoogleTest finds this by argument lookup and prints the name in place of the raw bytes of the
// struct.
void PrintTo(const BadReplay& c, std::ostream* os) {
    *os << c.name;
}

class BadReplayTest : public ::testing::TestWithParam<BadReplay> {};

TEST_P(BadReplayTest, IsRefusedWithTheFileAndTheLine) {
    ReplaySource source;
    std::string error;
    EXPECT_FALSE(source.Open(GetParam().path, error));
    EXPECT_NE(error.find("replay file '" + GetParam().path + "'"), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
    InputFrame frame;
    // A refused file must leave no frames to play, not even the good ones before the bad line.
    EXPECT_FALSE(source.Poll(0, frame));
}

// The expected line numbers count from 1. The last argument names each test after its case, so the
// names must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Files, BadReplayTest,
    ::testing::Values(
        BadReplay{"NumberOverflow", Fixture("input/number_overflow.replay"), "line 3: not valid JSON"},
        BadReplay{"FloatOverflow", Fixture("input/float_overflow.replay"), "line 4: 'p' wants [x, y]"},
        BadReplay{"ButtonOverflow", Fixture("input/button_overflow.replay"), "line 2: 'b' wants button bits"},
        BadReplay{"TinyFrameLength", Fixture("input/tiny_fixed_dt.replay"),
                  "line 1: 'fixed_dt' wants a frame"},
        // Endless, and one endless line: refused once the line passes 1 MiB, not after the disk's worth.
        BadReplay{"EndlessDevice", "/dev/zero", "line 1: the line is longer than 1 MiB"},
        BadReplay{"Directory", Fixture("input"), "is a directory"}),
    [](const auto& info) { return info.param.name; });

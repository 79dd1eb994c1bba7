// One level of the Gameplay scene, driven twice by the same recorded input at its fixed frame time
// in fresh runs, does exactly the same thing: every body's pose bit for bit, every trigger and
// collision callback in the same order, and the same log.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "app/Autoplay.h"
#include "platform/core/Maths.h"
#include "platform/input/Replay.h"
#include "support/RunDigest.h"
#include "support/TestApp.h"

using railsite::test::Fixture;
using railsite::test::RunDigest;
using railsite::test::SameRun;
using railsite::test::TestApp;

namespace {

struct ReplayRun {
    RunDigest digest;
    std::vector<std::string> log;
    int frames = 0;
};

// Starts the run as the program does for `--replay` (seed, store and scene from the file's header).
ReplayRun Replay(const std::string& file) {
    ReplayRun run;
    platform::ReplaySource replay;
    std::string error;
    EXPECT_TRUE(replay.Open(file, error)) << error;
    const platform::ReplayHeader& header = replay.Header();
    platform::Random::InitState(header.seed);
    TestApp app;
    if (header.autoplay) railsite::Autoplay::PrepareStore(std::max(0, header.level));
    app.LoadScene(header.scene);
    run.digest.TapEveryCollider();
    app.runtime().SetInputSource(&replay);
    while (run.frames < replay.FrameCount() && app.runtime().Step(static_cast<float>(header.fixedDt))) {
        run.digest.AddPoses();
        ++run.frames;
    }
    // Each run has a data folder of its own, and the ad settings name their file in it.
    for (std::string line : app.log().Texts()) {
        for (size_t at; (at = line.find(app.dataDir())) != std::string::npos;)
            line.replace(at, app.dataDir().size(), "<data>");
        run.log.push_back(std::move(line));
    }
    return run;
}

TEST(Determinism, AGameplayLevelReplayRepeatsPosesCallbacksAndLogExactly) {
    const std::string file = Fixture("app/level0.replay.jsonl");
    const ReplayRun first = Replay(file);
    const ReplayRun second = Replay(file);
    std::printf("gameplay replay digest: %s and %s (%d frames, %zu callbacks, %lld poses)\n",
                first.digest.Hex().c_str(), second.digest.Hex().c_str(), first.frames,
                first.digest.events().size(), first.digest.poses());
    // The recording drives machines into the level's triggers and against the ground and rocks.
    EXPECT_GT(first.frames, 1000);
    EXPECT_GT(first.digest.events().size(), 100u);
    EXPECT_EQ(first.frames, second.frames);
    EXPECT_EQ(first.log.size(), second.log.size());
    for (size_t i = 0; i < std::min(first.log.size(), second.log.size()); ++i)
        ASSERT_EQ(first.log[i], second.log[i]) << "log line " << i;
    EXPECT_TRUE(SameRun(first.digest, second.digest));
}

}  // namespace

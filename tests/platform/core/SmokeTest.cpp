/*
 * Runs three 1/60 s engine frames; passes if nothing crashes.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"

TEST(Smoke, EngineRuns) {
    platform::Engine engine;
    engine.RunFrames(3, 1.0f / 60.0f);
    SUCCEED();
}

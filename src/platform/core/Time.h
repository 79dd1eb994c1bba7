#pragma once
// Game time. The engine's main loop is the only writer.

namespace platform {

class Time {
public:
    /// Seconds of game time since the run started (scaled by timeScale).
    static inline double timeAsDouble = 0.0;
    static inline float time = 0.0f;
    /// Seconds of game time this frame: unscaledDeltaTime * timeScale, capped at maximumDeltaTime.
    /// Inside FixedUpdate and physics callbacks it reads fixedDeltaTime.
    static inline float deltaTime = 0.0f;
    /// Real seconds this frame (capped at maximumDeltaTime).
    static inline float unscaledDeltaTime = 0.0f;
    /// Real seconds since the run started.
    static inline float unscaledTime = 0.0f;
    /// Seconds per physics step, 0.02 (50 Hz).
    static inline float fixedDeltaTime = 0.02f;
    /// Game time at the start of the current fixed step.
    static inline float fixedTime = 0.0f;
    /// 1 plays in real time, 0.01 nearly stops, 0 stops game time (no physics steps run).
    static inline float timeScale = 1.0f;
    /// Longest frame the game simulates, 1/3 s; slower frames are cut to this.
    static inline float maximumDeltaTime = 1.0f / 3.0f;
    /// Shortest and longest frame a fixed-step run may ask for (--fixed-dt, a replay's header), in
    /// seconds: shorter frames make game time crawl (a bot would never finish), and frames longer
    /// than maximumDeltaTime are cut to it anyway.
    static constexpr double kMinFixedFrame = 0.001;
    static constexpr double kMaxFixedFrame = 1.0;
    /// Frames completed since the run started.
    static inline int frameCount = 0;
    /// True while fixed steps run (FixedUpdate, physics callbacks).
    static inline bool inFixedTimeStep = false;

    /// Back to the start-of-run values (tests, a new engine).
    static void Reset() {
        timeAsDouble = 0.0;
        time = 0.0f;
        deltaTime = 0.0f;
        unscaledDeltaTime = 0.0f;
        unscaledTime = 0.0f;
        fixedDeltaTime = 0.02f;
        fixedTime = 0.0f;
        timeScale = 1.0f;
        frameCount = 0;
        inFixedTimeStep = false;
    }
};

}  // namespace platform

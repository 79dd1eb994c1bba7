#pragma once
// The program: command line, start-up of the engine and its systems, and the main loop.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace railsite {

struct AppOptions {
    bool headless = false;
    std::string scene;  // name or file; empty: the game's first scene
    int frames = -1;    // quit after this many frames; -1 runs until quit
    std::optional<double> fixedDt;
    std::string dataDir;
    std::string assets;
    std::string replay;
    std::string record;
    std::string log;
    std::optional<uint64_t> seed;
    std::string screenshot;
    std::optional<std::string> settingsServer;  // given: overrides the identifiers asset's address
    bool autoplay = false;
    std::optional<int> level;
    std::string now;  // YYYY-MM-DDTHH:MM:SS: the run's local clock starts there; empty: the system's
    std::string input = "mouse";  // the autoplay bot's device: mouse, keys, gamepad or touch
    std::string windowSize;        // WxH of the window or off-screen picture; empty: 1280x720
};

/// Parses the command line and runs; returns the exit status.
int RunMain(int argc, char** argv);

/// Runs the game with parsed options; returns the exit status.
int RunGame(const AppOptions& options);

/// "800x400" -> (800, 400); empty for anything else or sizes outside 160x120 .. 8192x8192.
std::optional<std::pair<int, int>> ParseWindowSize(const std::string& text);

}  // namespace railsite

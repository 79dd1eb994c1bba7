#pragma once
// The program: command line, start-up of the engine and its systems, and the main loop.
#include <cstdint>
#include <optional>
#include <string>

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
};

/// Parses the command line and runs; returns the exit status.
int RunMain(int argc, char** argv);

/// Runs the game with parsed options; returns the exit status.
int RunGame(const AppOptions& options);

}  // namespace railsite

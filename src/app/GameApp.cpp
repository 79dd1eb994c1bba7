// Sections: command line | start-up | main loop.
#include "app/GameApp.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>

#include "ads/AdvertisementHandler.h"
#include "app/AdsLintCommand.h"
#include "app/AppRuntime.h"
#include "app/Autoplay.h"
#include "app/PrefsCommand.h"
#include "app/WindowFrontend.h"
#include "platform/core/Application.h"
#include "platform/core/DateTime.h"
#include "platform/core/Debug.h"
#include "platform/core/Maths.h"
#include "platform/core/Time.h"
#include "platform/input/Replay.h"
#include "platform/input/SdlInputSource.h"
#include "platform/render/RenderContext.h"
#include "platform/render/ScreenCapture.h"

namespace railsite {

namespace fs = std::filesystem;

// ---- command line --------------------------------------------------------------------------

namespace {

// A frame length for --fixed-dt: a number the run can step (NaN, 0 or 1e-300 would leave game
// time standing still and a bot waiting forever).
std::string CheckFrameLength(const std::string& text) {
    double value = 0.0;
    const char* end = text.data() + text.size();
    auto [last, ec] = std::from_chars(text.data(), end, value);
    if (ec == std::errc() && last == end && value >= platform::Time::kMinFixedFrame &&
        value <= platform::Time::kMaxFixedFrame)
        return {};
    return "'" + text + "' is not a frame length between " +
           platform::FormatFloat(platform::Time::kMinFixedFrame) + " and " +
           platform::FormatFloat(platform::Time::kMaxFixedFrame) + " seconds";
}

// The words after `prefs`, with --data-dir taken out wherever it stands; the rest are the verb's.
int RunPrefs(std::string dataDir, const std::vector<std::string>& words) {
    std::vector<std::string> args;
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string& a = words[i];
        if (a == "--data-dir" && i + 1 < words.size()) {
            dataDir = words[++i];
        } else if (a.rfind("--data-dir=", 0) == 0) {
            dataDir = a.substr(11);
        } else {
            args.push_back(a);
        }
    }
    if (dataDir.empty()) dataDir = platform::Application::DefaultDataDir();
    return RunPrefsCommand(dataDir, args, std::cout, std::cerr);
}

}  // namespace

int RunMain(int argc, char** argv) {
    AppOptions o;
    CLI::App app{"Railsite: a railway construction-site game.", "railsite"};
    app.set_version_flag("--version", std::string("railsite ") + RAILSITE_VERSION);
    app.add_flag("--headless", o.headless, "Run without a window");
    app.add_option("--scene", o.scene, "Start at a scene by name or from a scene file");
    app.add_option("--frames", o.frames, "Quit after N frames")->check(CLI::NonNegativeNumber);
    app.add_option("--fixed-dt", o.fixedDt, "Make every frame S seconds long (1/60 by default when headless)")
        ->check(CheckFrameLength);
    app.add_option("--data-dir", o.dataDir, "Folder for the player's data (default $XDG_DATA_HOME/railsite)");
    app.add_option("--assets", o.assets, "Folder of the game's data files");
    app.add_option("--replay", o.replay, "Play a recorded input file back");
    app.add_option("--record", o.record, "Record this run's input to a file");
    app.add_option("--log", o.log, "Also write the debug log to a file");
    app.add_option("--seed", o.seed, "Seed of the random generator");
    app.add_option("--screenshot", o.screenshot, "Write a PNG of the last frame");
    // -- --settings-server --
    app.add_option("--settings-server", o.settingsServer,
                   "Base address of the ad settings server (http or https; \"\" makes no request)")
        ->check([](const std::string& url) {
            const bool web = url.empty() || url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
            return web ? std::string() : "wants an http:// or https:// address, got '" + url + "'";
        });
    app.add_flag("--autoplay", o.autoplay, "Let the bot play");
    app.add_option("--level", o.level, "Level to autoplay (0-5); all six when left out")->check(CLI::Range(0, 5));
    // -- --now --
    app.add_option("--now", o.now, "Start the run's local clock at YYYY-MM-DDTHH:MM:SS")
        ->check([](const std::string& text) {
            platform::DateTime t;
            return platform::DateTime::TryParse(text, t, 'T') ? std::string()
                                                              : "wants YYYY-MM-DDTHH:MM:SS, got '" + text + "'";
        });
    // -- --msaa --
    app.add_option("--msaa", platform::QualitySettings::antiAliasing,
                   "Multisampling of the window: 0 off, 2, 4 or 8 samples (default: 4 on a graphics card, off "
                   "on a software renderer)")
        ->check(CLI::IsMember({0, 2, 4, 8}));
    // -- playability: the bot's device, the window's size --
    app.add_option("--input", o.input, "The autoplay bot's device: mouse (and keys to drive), keys, gamepad or touch")
        ->check(CLI::IsMember({"mouse", "keys", "gamepad", "touch"}));
    app.add_option("--window-size", o.windowSize, "Size of the window or off-screen picture, WxH (1280x720)")
        ->check([](const std::string& v) { return ParseWindowSize(v) ? std::string() : "wants WxH, e.g. 800x400"; });
    // Tools, not runs of the game. Their words are their own (a string value may start with '-'),
    // so they are left unparsed; global options may stand before them, and --data-dir among
    // prefs's words too.
    CLI::App* prefs = app.add_subcommand(
        "prefs",
        "Read and edit the preference file: list | get KEY | set KEY int|float|string VALUE | "
        "delete KEY | clear [--data-dir DIR]");
    prefs->prefix_command();
    CLI::App* adsLint = app.add_subcommand(
        "ads-lint", "How the game would apply an ad settings document: ads-lint FILE (exit 0 applies whole, "
                    "1 would stop, 2 not XML)");
    adsLint->prefix_command();
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        std::cerr << "railsite: " << e.what() << " (see --help)\n";
        return 2;
    }
    if (*prefs) return RunPrefs(o.dataDir, prefs->remaining());
    if (*adsLint) {
        const std::vector<std::string> words = adsLint->remaining();
        if (words.size() != 1) {
            std::cerr << "railsite: ads-lint wants one file: railsite ads-lint FILE\n";
            return 2;
        }
        return RunAdsLintCommand(words[0], std::cout, std::cerr);
    }
    return RunGame(o);
}

}  // namespace railsite

// ---- start-up and main loop ----------------------------------------------------------------

namespace railsite {

std::optional<std::pair<int, int>> ParseWindowSize(const std::string& text) {
    int w = 0, h = 0;
    char x = 0, extra = 0;
    if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || x != 'x') return std::nullopt;
    if (w < 160 || h < 120 || w > 8192 || h > 8192) return std::nullopt;
    return std::make_pair(w, h);
}

int RunGame(const AppOptions& o) {
    if (!o.log.empty() && !platform::Debug::OpenLogFile(o.log)) {
        std::cerr << "railsite: cannot write the log file '" << o.log << "'\n";
        return 2;
    }
    std::string assets = o.assets.empty() ? DefaultAssetsDir() : o.assets;
    if (!fs::is_directory(fs::path(assets) / "scenes")) {
        std::cerr << "railsite: '" << assets << "' is not an assets folder (it has no scenes/)\n";
        return 2;
    }

    // A replay is checked whole before anything runs, so a broken one changes nothing.
    platform::ReplaySource replay;
    if (!o.replay.empty()) {
        std::string err;
        if (!replay.Open(o.replay, err)) {
            std::cerr << "railsite: " << err << "\n";
            return 2;
        }
    }
    std::string scene = o.scene;
    // A run opens at the build's first scene, the splash; the bot given a level plays from the level
    // itself.
    if (scene.empty()) scene = !o.replay.empty() ? replay.Header().scene : (o.autoplay && o.level ? "Gameplay" : "Splash");
    if (!o.replay.empty() && replay.Header().scene != scene) {
        std::cerr << "railsite: replay file '" << o.replay << "', line 1: recorded against scene '"
                  << replay.Header().scene << "', not '" << scene << "'\n";
        return 2;
    }

    uint64_t seed = o.seed ? *o.seed : (!o.replay.empty() ? replay.Header().seed : 1);
    platform::Random::InitState(seed);
    double fixedDt = o.fixedDt ? *o.fixedDt : (!o.replay.empty() && replay.Header().fixedDt > 0 ? replay.Header().fixedDt : 1.0 / 60.0);

    if (auto size = ParseWindowSize(o.windowSize)) {
        platform::Screen::width = size->first;
        platform::Screen::height = size->second;
    }
    // The window comes first: without one a windowed run cannot start (declared before the
    // runtime so it closes after it).
    std::unique_ptr<WindowFrontend> frontend;
    if (!o.headless) {
        frontend = std::make_unique<WindowFrontend>();
        std::string why;
        if (!frontend->Open(why)) {
            std::cerr << "railsite: cannot open the game window: " << why << " (--headless runs without one)\n";
            return 1;
        }
    }

    AppRuntime::Settings settings;
    settings.headless = !frontend;
    settings.window = frontend != nullptr;
    settings.assets = assets;
    settings.dataDir = o.dataDir.empty() ? platform::Application::DefaultDataDir() : o.dataDir;
    AppRuntime runtime(settings);
    // -- --settings-server: set after the runtime too, whose start puts class-level state back --
    if (o.settingsServer) AdvertisementHandler::settingsServerOverride = *o.settingsServer;
    // -- --now: set after the runtime, whose start puts class-level clocks back to the system's --
    if (!o.now.empty()) {
        platform::DateTime start;
        platform::DateTime::TryParse(o.now, start, 'T');
        platform::DateTime::StartClockAt(start, o.fixedDt);
    }

    // From the splash the bot makes the whole journey, through level selection itself. Anywhere else
    // it plays the level given, or all six, from the store level selection would leave (and so does
    // a replay of it).
    bool autoplay = o.autoplay && o.replay.empty();
    const bool journey = autoplay && !o.level && scene == "Splash";
    const int firstLevel = journey ? -1 : (o.level ? *o.level : 0);
    const int lastLevel = o.level ? *o.level : 5;
    if (autoplay && !journey) Autoplay::PrepareStore(firstLevel);
    if (!o.replay.empty() && replay.Header().autoplay && replay.Header().level >= 0)
        Autoplay::PrepareStore(replay.Header().level);

    std::string err;
    if (!runtime.engine().LoadSceneNow(scene, &err)) {
        std::cerr << "railsite: " << err << "\n";
        return 2;
    }

    platform::ReplayRecorder recorder;
    if (!o.record.empty()) {
        platform::ReplayHeader h;
        h.scene = scene;
        h.seed = seed;
        h.fixedDt = fixedDt;
        h.autoplay = autoplay;
        h.level = autoplay ? firstLevel : -1;  // -1: none, or the journey
        if (!recorder.Open(o.record, h, err)) {
            std::cerr << "railsite: " << err << "\n";
            return 2;
        }
        runtime.SetRecorder(&recorder);
    }
    if (!o.replay.empty()) runtime.SetInputSource(&replay);

    std::unique_ptr<Autoplay> bot;
    if (autoplay) {
        BotInput::Mode input = BotInput::Mode::Mouse;
        BotInput::Parse(o.input, input);
        bot = journey ? Autoplay::Journey(std::cout, input)
                      : std::make_unique<Autoplay>(firstLevel, lastLevel, std::cout, input);
        runtime.beforeFrame = [&](platform::InputFrame& frame) { bot->Think(frame); };
    }
    if (frontend) {
        // A window runs in real time unless the run must be reproducible.
        std::optional<double> windowDt = o.fixedDt;
        if (!windowDt && (!o.replay.empty() || autoplay)) windowDt = fixedDt;
        if (o.replay.empty()) runtime.SetInputSource(&frontend->input());
        frontend->Run(runtime, o.frames, windowDt, o.replay.empty(),
                      [&] { return bot && (bot->Finished() || bot->Failed()); });
    } else {
        // -- RAILSITE_KILL_AT_FRAME=N: the process kills itself before frame N, as a phone's system
        // or a power cut ends an app: no clean-up, no flush (the tests of what a killed run keeps) --
        const char* killAtText = std::getenv("RAILSITE_KILL_AT_FRAME");
        const long killAt = killAtText ? std::strtol(killAtText, nullptr, 10) : -1;
        for (int frame = 0; o.frames < 0 || frame < o.frames; ++frame) {
            if (frame == killAt) std::raise(SIGKILL);
            if (!runtime.Step(static_cast<float>(fixedDt))) break;
            if (bot && (bot->Finished() || bot->Failed())) break;
        }
    }
    // The reason for a missing screenshot is already in the log.
    const bool shotFailed = !o.screenshot.empty() && !platform::ScreenCapture::CaptureScreenshot(o.screenshot, 1);
    if (!frontend) platform::RenderContext::Close();
    recorder.Close();
    platform::Debug::Flush();
    if (bot && (bot->Failed() || !bot->Finished())) {
        std::cerr << "railsite: autoplay failed: "
                  << (bot->Failed() ? bot->Failure() : std::string("the run ended before the last level")) << "\n";
        return 1;
    }
    return shotFailed ? 1 : 0;
}

}  // namespace railsite

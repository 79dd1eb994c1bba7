#pragma once
// Process-wide application services and settings the renderer reads.
#include <string>
#include <vector>

namespace platform {

class Application {
public:
    /// Folder of the game's data files (scenes, prefabs, resources); --assets.
    static inline std::string dataPath = "assets";
    /// Folder for the player's files (prefs.sqlite, screenshots/); --data-dir, default
    /// $XDG_DATA_HOME/railsite.
    static inline std::string persistentDataPath = ".";
    /// No window: rendering, audio output and outside links are skipped.
    static inline bool isHeadless = true;
    /// Frames per second the window loop aims for; -1 lets vertical sync decide.
    static inline int targetFrameRate = -1;

    /// Opens an http or https address in the browser, without a shell; other schemes, and addresses
    /// with spaces or control characters (ESC and DEL included), are refused.
    /// Headless runs only log it. Returns false when refused or when no browser could be started.
    static bool OpenURL(const std::string& url);
    /// Asks the main loop to stop after this frame.
    static void Quit() { quitRequested_ = true; }
    static bool IsQuitRequested() { return quitRequested_; }
    static void ResetQuit() { quitRequested_ = false; }

    /// The default persistent folder: $XDG_DATA_HOME/railsite or ~/.local/share/railsite.
    static std::string DefaultDataDir();

private:
    static inline bool quitRequested_ = false;
};

/// What the renderer draws at one graphics quality level.
struct QualityLevel {
    /// Shown in the settings ("Low", "Medium", "High").
    std::string name;
    /// Sun shadows reach this far from the camera, metres (60 at High); 0 draws no shadows at all.
    float shadowDistance = 60.0f;
    /// Share of each particle effect's particles drawn, 0 (none) .. 1 (all).
    float particleShare = 1.0f;
    /// Share of the screen's width and height the 3D view is drawn at, then scaled up (the UI
    /// stays sharp): 1 at every level (0.5 .. 1 for a machine that fills pixels slowly).
    float renderScale = 1.0f;
};

/// Graphics quality levels and frame pacing. A level change shows from the next drawn frame.
class QualitySettings {
public:
    /// Vertical sync: 0 off, 1 every refresh, 2 every second refresh.
    static inline int vSyncCount = 1;
    /// Multisampling of the window, read when it opens: 0 off, 2/4/8 samples, -1 (the default)
    /// 4 on a graphics card and off on a software renderer. `--msaa` sets it.
    static inline int antiAliasing = -1;

    /// Number of levels (3: Low, Medium, High).
    static int LevelCount();
    /// The levels' names, lowest first.
    static std::vector<std::string> names();
    /// Index of the current level, 0 (Low) .. LevelCount() - 1 (High, the default).
    static int GetQualityLevel() { return level_; }
    /// Switches to `level` (clamped to the valid range). Every change applies at once; the flag is
    /// accepted for callers that distinguish cheap from expensive changes.
    static void SetQualityLevel(int level, bool applyExpensiveChanges = true);
    /// The current level's settings.
    static const QualityLevel& Current();
    /// Back to High and the default multisampling (each run starts there).
    static void ResetClassState();

private:
    static inline int level_ = 2;
};

/// Window size in pixels (the window updates it; headless keeps 1280x720).
class Screen {
public:
    static inline int width = 1280;
    static inline int height = 720;
    /// Keep the display awake while playing.
    static inline bool keepAwake = true;
};

/// Pointer lock (a first-person capture tool locks the cursor).
class Cursor {
public:
    static inline bool locked = false;
    static inline bool visible = true;
};

}  // namespace platform

#pragma once
// Process-wide application services and settings the renderer reads.
#include <string>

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

/// Vertical sync: 0 off, 1 every refresh, 2 every second refresh.
class QualitySettings {
public:
    static inline int vSyncCount = 1;
    static inline int qualityLevel = 2;
    static inline const char* names[] = {"Low", "Medium", "High"};
    static int GetQualityLevel() { return qualityLevel; }
    static void SetQualityLevel(int level) { qualityLevel = level < 0 ? 0 : (level > 2 ? 2 : level); }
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

#pragma once
// The process's preference store, reached from anywhere. In memory only until Open; the engine
// calls Flush at the end of every frame. Main thread only.
#include <cstdint>
#include <string>

namespace platform {

class PrefsStore;

class PlayerPrefs {
public:
    /// Attaches `<dataDir>/prefs.sqlite` (see PrefsStore::Open); false means in memory only.
    static bool Open(const std::string& dataDir);
    /// Writes pending changes and detaches the file; values stay readable in memory.
    static void Close();
    /// End-of-frame write of the keys changed this frame; no I/O when none changed.
    static void Flush();
    /// Writes pending changes now.
    static void Save();

    static void SetInt(const std::string& key, int32_t value);
    /// Stored int, or `defaultValue` when the key is absent or holds another type.
    static int32_t GetInt(const std::string& key, int32_t defaultValue = 0);
    static void SetFloat(const std::string& key, float value);
    /// Stored float, or `defaultValue` when the key is absent or holds another type.
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static void SetString(const std::string& key, const std::string& value);
    /// Stored string, or `defaultValue` when the key is absent or holds another type.
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    /// The process store itself (the command line and tests).
    static PrefsStore& Store();
};

}  // namespace platform

#pragma once
// One preference file: typed values held in memory, changed keys written back in one transaction
// per Flush. The database stays behind a pointer so that including this header costs nothing.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

namespace platform {

/// A stored value: 32-bit int, 32-bit float or string (the index is the type).
using PrefValue = std::variant<int32_t, float, std::string>;

/// "int", "float" or "string".
const char* PrefTypeName(const PrefValue& value);

class PrefsStore {
public:
    /// Name of the file inside the data folder.
    static constexpr const char* kFileName = "prefs.sqlite";

    /// An empty store that lives in memory only until Open is called.
    PrefsStore();
    /// Writes pending changes and closes the file.
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    /// Loads `<dataDir>/prefs.sqlite` (creating the folder and the file as needed) and from then on
    /// writes changes to it. Replaces whatever the store held. A damaged file is moved aside and the
    /// store starts empty (true). False when the folder or file cannot be written: the store then
    /// keeps working in memory, holding whatever could still be read. Problems are logged once.
    bool Open(const std::string& dataDir);
    /// Writes pending changes and detaches the file; the values stay readable in memory.
    void Close();
    /// True while changes go to a file.
    bool IsPersistent() const;
    /// Path of the file given to the last Open ("" before).
    const std::string& FilePath() const { return path_; }

    void SetInt(const std::string& key, int32_t value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    /// The stored value, or `defaultValue` when the key is absent or holds another type.
    int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    /// The stored value of any type; nothing when the key is absent.
    std::optional<PrefValue> Get(const std::string& key) const;
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();
    /// Every key and value, sorted by key.
    const std::map<std::string, PrefValue, std::less<>>& Entries() const { return values_; }

    /// End-of-frame write: the changes since the last write in one transaction; no I/O when nothing
    /// changed. After a failed write the changes stay pending and later calls retry, spaced out up to
    /// every 512th call so that a broken disk does not cost every frame. True when everything is on
    /// disk; false while changes are pending or the store is in memory only.
    bool Flush();
    /// Writes pending changes now, whatever the retry spacing. Same result as Flush.
    bool Save();

private:
    void Set(const std::string& key, PrefValue value);
    bool WritePending();

    struct Db;  // the SQLite connection and its prepared statements
    std::unique_ptr<Db> db_;
    std::string path_;
    std::map<std::string, PrefValue, std::less<>> values_;
    // Keys changed or deleted since the last successful write; a key missing from values_ is a delete.
    std::set<std::string> dirty_;
    bool clearAll_ = false;
    // Write-failure back-off: Flush calls to skip before the next attempt, and the current spacing.
    int retryIn_ = 0;
    int retrySpacing_ = 0;
};

}  // namespace platform

#include "platform/prefs/PlayerPrefs.h"

#include "platform/prefs/PrefsStore.h"

namespace platform {

PrefsStore& PlayerPrefs::Store() {
    // Never destroyed: a destructor running after the log's own statics could log into freed state.
    // Every finished frame is already on disk; Close writes the rest at an orderly exit.
    static PrefsStore* store = new PrefsStore();
    return *store;
}

bool PlayerPrefs::Open(const std::string& dataDir) {
    return Store().Open(dataDir);
}
void PlayerPrefs::Close() {
    Store().Close();
}
void PlayerPrefs::Flush() {
    Store().Flush();
}
void PlayerPrefs::Save() {
    Store().Save();
}

void PlayerPrefs::SetInt(const std::string& key, int32_t value) {
    Store().SetInt(key, value);
}
int32_t PlayerPrefs::GetInt(const std::string& key, int32_t defaultValue) {
    return Store().GetInt(key, defaultValue);
}
void PlayerPrefs::SetFloat(const std::string& key, float value) {
    Store().SetFloat(key, value);
}
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    return Store().GetFloat(key, defaultValue);
}
void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    Store().SetString(key, value);
}
std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Store().GetString(key, defaultValue);
}
bool PlayerPrefs::HasKey(const std::string& key) {
    return Store().HasKey(key);
}
void PlayerPrefs::DeleteKey(const std::string& key) {
    Store().DeleteKey(key);
}
void PlayerPrefs::DeleteAll() {
    Store().DeleteAll();
}

}  // namespace platform

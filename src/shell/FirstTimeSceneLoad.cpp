/*
 * Shows or hides an object by whether the active scene's name is already a preference key.
 */
#include "shell/FirstTimeSceneLoad.h"

#include "platform/core/SceneManager.h"
#include "platform/core/TypeInfo.h"
#include "platform/prefs/PlayerPrefs.h"

namespace railsite {

using platform::PlayerPrefs;

void FirstTimeSceneLoad::Reflect(platform::TypeBuilder<FirstTimeSceneLoad>& b) {
    b.Field("OnLoad", &FirstTimeSceneLoad::OnLoad);
}

void FirstTimeSceneLoad::Start() {
    const std::string key = platform::SceneManager::GetActiveScene().name;
    // Only the key's presence counts, not its value. It must be read before the write below, or
    // the first visit would look like a repeat.
    const bool visited = PlayerPrefs::HasKey(key);
    if (platform::GameObject* shown = OnLoad.Get()) shown->SetActive(!visited);
    if (!visited) PlayerPrefs::SetInt(key, 1);
}

}  // namespace railsite

/*
 * Passes the target scene's name through PlayerPrefs, so it outlives the scene change between
 * LoadLevel and StoredSceneToLoad.
 */
#include "shell/TULKApplication.h"

#include "platform/core/Debug.h"
#include "platform/core/SceneManager.h"
#include "platform/prefs/PlayerPrefs.h"

namespace railsite {

void TULKApplication::ResetClassState() { MainMenuDisplayCount = 0; }

// The name is not checked here; one the build lacks is caught when StoredSceneToLoad reads it.
void TULKApplication::LoadLevel(const std::string& name) {
    platform::PlayerPrefs::SetString("TULKSceneToLoadName", name);
    platform::SceneManager::LoadScene("TULKInGameLoading");
}

std::string TULKApplication::StoredSceneToLoad() {
    const std::string scene = platform::PlayerPrefs::GetString("TULKSceneToLoadName");
    if (platform::SceneManager::SceneExists(scene)) return scene;
    platform::Debug::LogError("TULKInGameLoading: the build has no scene '" + scene + "'; opening MainMenu");
    return "MainMenu";
}

}  // namespace railsite

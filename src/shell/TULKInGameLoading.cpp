#include "shell/TULKInGameLoading.h"

#include <string>

#include "platform/core/SceneManager.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PlayerPrefs.h"

namespace railsite {

void TULKInGameLoading::Start() {
    const std::string scene = platform::PlayerPrefs::GetString("TULKSceneToLoadName");
    if (scene.empty()) {
        // Reached without LoadLevel (a fresh store): there is nothing sensible to open.
        platform::Debug::LogError(
            "TULKInGameLoading: no scene stored under 'TULKSceneToLoadName'; staying here");
        return;
    }
    platform::SceneManager::LoadScene(scene);
}

}  // namespace railsite

#include "shell/TULKApplication.h"

#include "platform/core/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PlayerPrefs.h"

namespace railsite {

void TULKApplication::ResetClassState() { MainMenuDisplayCount = 0; }

void TULKApplication::LoadLevel(const std::string& name) {
    platform::PlayerPrefs::SetString("TULKSceneToLoadName", name);
    platform::SceneManager::LoadScene("TULKInGameLoading");
}

}  // namespace railsite

#include "shell/TULKApplication.h"

#include "platform/core/Engine.h"
#include "platform/prefs/PlayerPrefs.h"

namespace railsite {

void TULKApplication::LoadLevel(const std::string& name) {
    platform::PlayerPrefs::SetString("TULKSceneToLoadName", name);
    platform::Engine::Get().RequestSceneLoad("TULKInGameLoading");
}

}  // namespace railsite

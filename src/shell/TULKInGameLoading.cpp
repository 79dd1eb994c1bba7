/*
 * Moves on in Start, so this scene is only a stop between two others.
 */
#include "shell/TULKInGameLoading.h"

#include "platform/core/SceneManager.h"
#include "shell/TULKApplication.h"

namespace railsite {

void TULKInGameLoading::Start() { platform::SceneManager::LoadScene(TULKApplication::StoredSceneToLoad()); }

}  // namespace railsite

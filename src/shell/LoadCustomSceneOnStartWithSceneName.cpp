/*
 * Begins loading when Start runs, taking the scene name from its own field rather than from the
 * stored one that LoadCustomSceneOnStart uses; "MainMenu" applies unless the field is set
 * otherwise.
 */
#include "shell/LoadCustomSceneOnStartWithSceneName.h"

#include "platform/core/TypeInfo.h"
#include "shell/ASyncSceneLoader.h"

namespace railsite {

void LoadCustomSceneOnStartWithSceneName::Reflect(
    platform::TypeBuilder<LoadCustomSceneOnStartWithSceneName>& b) {
    b.Field("SceneName", &LoadCustomSceneOnStartWithSceneName::SceneName)
        .Field("Loader", &LoadCustomSceneOnStartWithSceneName::Loader);
}

void LoadCustomSceneOnStartWithSceneName::Start() {
    ASyncSceneLoader::LoadWith(Loader.Get(), SceneName, "LoadCustomSceneOnStartWithSceneName");
}

}  // namespace railsite

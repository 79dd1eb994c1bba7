/*
 * Looks up the scene name once, when Start runs, so a name stored in TULKApplication before that
 * moment is the one the loader receives.
 */
#include "shell/LoadCustomSceneOnStart.h"

#include "platform/core/TypeInfo.h"
#include "shell/ASyncSceneLoader.h"
#include "shell/TULKApplication.h"

namespace railsite {

void LoadCustomSceneOnStart::Reflect(platform::TypeBuilder<LoadCustomSceneOnStart>& b) {
    b.Field("Loader", &LoadCustomSceneOnStart::Loader);
}

void LoadCustomSceneOnStart::Start() {
    ASyncSceneLoader::LoadWith(Loader.Get(), TULKApplication::StoredSceneToLoad(), "LoadCustomSceneOnStart");
}

}  // namespace railsite

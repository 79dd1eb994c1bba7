/*
 * Waits on a timer and not on the animation itself, so AnimationTime has to match the splash's
 * real length.
 */
#include "shell/TULKStartLoading.h"

#include "platform/core/SceneManager.h"
#include "platform/core/TypeInfo.h"

namespace railsite {

void TULKStartLoading::Reflect(platform::TypeBuilder<TULKStartLoading>& b) {
    b.Field("SceneToLoad", &TULKStartLoading::SceneToLoad)
        .Field("AnimationTime", &TULKStartLoading::AnimationTime);
    b.Method("StartLoading", &TULKStartLoading::StartLoading);
}

void TULKStartLoading::Start() {
    // The default of 1 second opens the scene after 1.2 seconds.
    Invoke("StartLoading", AnimationTime + 0.2f);
}

void TULKStartLoading::StartLoading() {
    platform::SceneManager::LoadScene(SceneToLoad);
}

}  // namespace railsite

/*
 * Runs a scene change behind a loading display. DemoSceneLoadAsync prepares the panels and the
 * game speed, then hands over to the coroutine CompleteDemoLoading, which fades the display in,
 * starts the load and moves the bar and mask. The two sides share `async`: the coroutine sets it
 * and Update reads it to write the percentage, so the label stays at "0" until the load begins.
 * LoadWith is the entry for callers whose loader may be null.
 */
#include "shell/ASyncSceneLoader.h"

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/TypeInfo.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/ZEV_UIFade.h"

namespace railsite {

using namespace platform;

void ASyncSceneLoader::Reflect(TypeBuilder<ASyncSceneLoader>& b) {
    b.Field("BlackGui", &ASyncSceneLoader::BlackGui)
        .Field("LoadingScreen", &ASyncSceneLoader::LoadingScreen)
        .Field("LoadingScaleImage", &ASyncSceneLoader::LoadingScaleImage)
        .Field("LoadingTextMaskImage", &ASyncSceneLoader::LoadingTextMaskImage)
        .Field("LoadingPercentage", &ASyncSceneLoader::LoadingPercentage);
    b.Method("DemoSceneLoadAsync", &ASyncSceneLoader::DemoSceneLoadAsync);
}

void ASyncSceneLoader::DemoSceneLoadAsync(std::string scene) {
    // The scene must provide these; without them the load still happens, only less is shown.
    for (auto [field, set] :
         {std::pair{"BlackGui", bool(BlackGui)}, std::pair{"LoadingScreen", bool(LoadingScreen)},
          std::pair{"LoadingPercentage", bool(LoadingPercentage)}}) {
        if (!set)
            Debug::LogWarning(std::string("ASyncSceneLoader on '") + name() + "': '" + field +
                              "' is not set");
    }
    if (Text* percentage = LoadingPercentage.Get()) percentage->text = "0";
    if (ZEV_UIFade* screen = LoadingScreen.Get()) screen->gameObject()->SetActive(true);
    // A result screen may have left the game slowed down; the fades and the wait need real speed.
    Time::timeScale = 1.0f;
    if (ZEV_UIFade* black = BlackGui.Get()) black->FadeOut();
    StartCoroutine(CompleteDemoLoading(std::move(scene)));
}

// `scene` is taken by value so that the coroutine's frame owns the text across its suspensions; a
// reference to the caller's string could dangle after the first wait.
Coroutine ASyncSceneLoader::CompleteDemoLoading(std::string scene) {
    if (ZEV_UIFade* screen = LoadingScreen.Get()) {
        if (auto* group = screen->GetComponent<CanvasGroup>()) group->blocksRaycasts = true;
        screen->FadeIn();
    }
    co_await WaitForSeconds{1.0f};
    async = SceneManager::LoadSceneAsync(scene);
    async->allowSceneActivation = true;
    while (!async->isDone) {
        // The display runs a tenth ahead, so it is full at progress 0.9, where the loop ends: 0.45
        // shows as 0.55, 0.9 as 1.0.
        const float shown = async->progress + 0.1f;
        if (GameObject* bar = LoadingScaleImage.Get()) {
            if (auto* image = bar->GetComponent<Image>()) image->SetFillAmount(shown);
        }
        if (GameObject* mask = LoadingTextMaskImage.Get()) {
            // Only x changes; y and z are read back and kept.
            Vector3 scale = mask->transform()->localScale();
            scale.x = shown;
            mask->transform()->SetLocalScale(scale);
        }
        // From 0.9 on the engine finishes the activation by itself.
        if (async->progress >= 0.9f) co_return;
        co_await NextFrame{};
    }
}

void ASyncSceneLoader::LoadWith(ASyncSceneLoader* loader, const std::string& scene,
                                const std::string& caller) {
    if (loader) {
        loader->DemoSceneLoadAsync(scene);
        return;
    }
    Debug::LogWarning(caller + ": 'Loader' is not set; loading '" + scene + "' directly");
    SceneManager::LoadScene(scene);
}

void ASyncSceneLoader::Update() {
    // Still unset while the coroutine sits in its one-second wait.
    if (!async) return;
    // The cast drops the fraction: progress 0.459 shows as "45".
    if (Text* percentage = LoadingPercentage.Get())
        percentage->text = std::to_string(static_cast<int>(async->progress * 100.0f));
}

}  // namespace railsite

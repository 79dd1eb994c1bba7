#pragma once
// Loads a scene asynchronously behind a loading display: the black panel fades out, the loading
// panel fades in, and after a second the engine loads the scene while a bar, a growing mask and a
// percentage label follow its progress.
#include <memory>
#include <string>

#include "platform/core/Component.h"

namespace platform {
class AsyncOperation;
class Text;
}  // namespace platform

namespace railsite {

class ZEV_UIFade;

class ASyncSceneLoader final : public platform::Behaviour {
public:
    /// Covers the screen in black at first and fades out.
    platform::Ref<ZEV_UIFade> BlackGui;
    /// The loading display; fades in and holds the pointer off what lies behind it.
    platform::Ref<ZEV_UIFade> LoadingScreen;
    /// Optional: an object with a fillable image, filled to progress + 0.1.
    platform::Ref<platform::GameObject> LoadingScaleImage;
    /// Optional: an object whose horizontal scale grows to progress + 0.1.
    platform::Ref<platform::GameObject> LoadingTextMaskImage;
    /// Shows the progress as a whole percentage without the sign ("0" .. "100").
    platform::Ref<platform::Text> LoadingPercentage;
    /// The engine's pending load, unset until one starts.
    std::shared_ptr<platform::AsyncOperation> async;

    static void Reflect(platform::TypeBuilder<ASyncSceneLoader>& b);
    void Update() override;

    void DemoSceneLoadAsync(std::string scene);
    /// DemoSceneLoadAsync on `loader`; without one (a scene that forgot it) one warning naming
    /// `caller`, then a plain load, so the player still moves on.
    static void LoadWith(ASyncSceneLoader* loader, const std::string& scene, const std::string& caller);
    platform::Coroutine CompleteDemoLoading(std::string scene);
};

}  // namespace railsite

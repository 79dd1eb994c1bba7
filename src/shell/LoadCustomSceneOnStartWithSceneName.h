#pragma once
// The splash with a progress display: loads a named scene through its loader when it starts.
#include <string>

#include "platform/core/Component.h"

namespace railsite {

class ASyncSceneLoader;

class LoadCustomSceneOnStartWithSceneName final : public platform::Behaviour {
public:
    std::string SceneName = "MainMenu";
    platform::Ref<ASyncSceneLoader> Loader;

    static void Reflect(platform::TypeBuilder<LoadCustomSceneOnStartWithSceneName>& b);
    void Start() override;
};

}  // namespace railsite

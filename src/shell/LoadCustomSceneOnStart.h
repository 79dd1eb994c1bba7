#pragma once
// The loading scene's component with a progress display: hands the stored scene to its loader.
#include "platform/core/Component.h"

namespace railsite {

class ASyncSceneLoader;

class LoadCustomSceneOnStart final : public platform::Behaviour {
public:
    platform::Ref<ASyncSceneLoader> Loader;

    static void Reflect(platform::TypeBuilder<LoadCustomSceneOnStart>& b);
    void Start() override;
};

}  // namespace railsite

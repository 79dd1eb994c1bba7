#pragma once
// Shows an object (a one-time hint) on the first start of its scene only, in this and every later
// run: the scene's name is the preference key that remembers the visit.
#include "platform/core/Component.h"

namespace railsite {

class FirstTimeSceneLoad final : public platform::Behaviour {
public:
    platform::Ref<platform::GameObject> OnLoad;

    static void Reflect(platform::TypeBuilder<FirstTimeSceneLoad>& b);
    void Start() override;
};

}  // namespace railsite

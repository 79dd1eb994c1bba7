#pragma once
// The store's back button: back to the scene the store was opened from ("StoreBackScene").
#include "platform/core/Component.h"

namespace railsite {

class StoreSceneHandler final : public platform::Behaviour {
public:
    static void Reflect(platform::TypeBuilder<StoreSceneHandler>& b);
    void StoreBackPressed();
    // -- ads: the store scene's analytics event --
    void Start() override;
};

}  // namespace railsite

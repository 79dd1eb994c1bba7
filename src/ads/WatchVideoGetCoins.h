#pragma once
// The store's watch-a-video button: shown only while a rewarded video is ready; pressing it plays
// the video, which pays 1000 coins when watched to the end. Keep the component off the button
// itself: a hidden object runs nothing.
#include "platform/core/Component.h"

namespace railsite {

class WatchVideoGetCoins final : public platform::Behaviour {
public:
    /// The rewarded-video button.
    platform::Ref<platform::GameObject> UI;
    /// A rewarded video is ready (refreshed every frame).
    bool CanShow = false;

    static void Reflect(platform::TypeBuilder<WatchVideoGetCoins>& b);
    void LateUpdate() override;
    /// The button's action.
    void WatchVideoAndGetCoins();
};

}  // namespace railsite

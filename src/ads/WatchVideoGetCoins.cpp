/*
 * Matches the button's visibility to AdInitializer's answer each frame and forwards the press to
 * it. The playing and the reward are left to AdInitializer.
 */
#include "ads/WatchVideoGetCoins.h"

#include "ads/AdInitializer.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeInfo.h"

namespace railsite {

void WatchVideoGetCoins::Reflect(platform::TypeBuilder<WatchVideoGetCoins>& b) {
    b.Field("UI", &WatchVideoGetCoins::UI).Field("CanShow", &WatchVideoGetCoins::CanShow);
    b.Method("WatchVideoAndGetCoins", &WatchVideoGetCoins::WatchVideoAndGetCoins);
}

void WatchVideoGetCoins::LateUpdate() {
    if (!UI) return;
    CanShow = AdInitializer::CanShowTovrelAdIncentivized();
    // SetActive is called only on a change, not every frame.
    if (UI->activeSelf() != CanShow) UI->SetActive(CanShow);
}

void WatchVideoGetCoins::WatchVideoAndGetCoins() {
    AdInitializer::ShowTovrelAdIncentivizedGetCoins();
}

}  // namespace railsite

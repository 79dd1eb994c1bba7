/*
 * Copies the saved TotalCoins and TotalDiamonds values into two text labels on every Update. The
 * values are read afresh each time, so code that changes a balance has no need to notify this
 * component or hold a reference to it.
 */
#include "progress/CoinsDiamondsDisplayCount.h"

#include <string>

#include "platform/core/TypeInfo.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Text.h"

namespace railsite {

void CoinsDiamondsDisplayCount::Reflect(platform::TypeBuilder<CoinsDiamondsDisplayCount>& b) {
    b.Field("CoinsCountDisplay", &CoinsDiamondsDisplayCount::CoinsCountDisplay)
        .Field("DiamondsCountDisplay", &CoinsDiamondsDisplayCount::DiamondsCountDisplay);
}

void CoinsDiamondsDisplayCount::Update() {
    if (platform::Text* coins = CoinsCountDisplay.Get())
        coins->SetText(std::to_string(platform::PlayerPrefs::GetInt("TotalCoins")));
    if (platform::Text* diamonds = DiamondsCountDisplay.Get())
        diamonds->SetText(std::to_string(platform::PlayerPrefs::GetInt("TotalDiamonds")));
}

}  // namespace railsite

#pragma once
// Shows the coin and diamond balances; the labels follow every change within a frame, whoever
// made it. Either label may be left unset.
#include "platform/core/Component.h"

namespace platform {
class Text;
}

namespace railsite {

class CoinsDiamondsDisplayCount final : public platform::Behaviour {
public:
    platform::Ref<platform::Text> CoinsCountDisplay;
    platform::Ref<platform::Text> DiamondsCountDisplay;

    static void Reflect(platform::TypeBuilder<CoinsDiamondsDisplayCount>& b);
    void Update() override;
};

}  // namespace railsite

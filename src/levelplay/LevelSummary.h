#pragma once
// The level-complete screen's summary, filled when the screen shows: which level of how many, the
// game time it took (pauses barely count: they hold time at a hundredth), the coins and diamonds
// this level brought into the wallet, the gift card's gift, and the wallet's balance. It plays the
// success sound.
#include "platform/core/Component.h"

namespace platform {
class AudioSource;
class Text;
}  // namespace platform

namespace railsite {

class LevelSummary final : public platform::Behaviour {
public:
    platform::Ref<platform::Text> levelText;
    platform::Ref<platform::Text> timeText;
    platform::Ref<platform::Text> rewardsText;
    platform::Ref<platform::Text> walletText;
    /// What the gift card said it gave (read), and the line that repeats it here.
    platform::Ref<platform::Text> giftResult;
    platform::Ref<platform::Text> giftText;
    platform::Ref<platform::AudioSource> success;

    /// "2:05" for 125 seconds.
    static std::string FormatDuration(float seconds);

    static void Reflect(platform::TypeBuilder<LevelSummary>& b);
    void Awake() override;
    void OnEnable() override;

private:
    void Fill();
    double startTime_ = 0.0;
    int coinsAtStart_ = 0;
    int diamondsAtStart_ = 0;
};

}  // namespace railsite

#pragma once
// The effects slider: "EffectsVolume" in the store drives the mixer's "EffectsVolume".
#include "shell/MixerVolumeSlider.h"

namespace railsite {

class EffectsVolume final : public MixerVolumeSlider {
public:
    EffectsVolume() : MixerVolumeSlider("EffectsVolume", "EffectsVolume") {}
    static void Reflect(platform::TypeBuilder<EffectsVolume>& b) { b.Base<MixerVolumeSlider>(); }
};

}  // namespace railsite

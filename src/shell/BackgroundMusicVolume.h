#pragma once
// The music slider: "BackgroundMusicVolume" in the store drives the mixer's "MusicVolume".
#include "shell/MixerVolumeSlider.h"

namespace railsite {

class BackgroundMusicVolume final : public MixerVolumeSlider {
public:
    BackgroundMusicVolume() : MixerVolumeSlider("BackgroundMusicVolume", "MusicVolume") {}
    static void Reflect(platform::TypeBuilder<BackgroundMusicVolume>& b) { b.Base<MixerVolumeSlider>(); }
};

}  // namespace railsite

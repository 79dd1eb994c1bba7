#pragma once
// A volume slider: keeps its level in the preference store and applies it to the mixer's exposed
// parameter, in decibels. BackgroundMusicVolume and EffectsVolume are its two uses.
#include <string>

#include "platform/core/Component.h"

namespace platform {
class Slider;
}

namespace railsite {

class MixerVolumeSlider : public platform::Behaviour {
public:
    /// Optional: without it the stored level is applied as it is.
    platform::Ref<platform::Slider> Slide;

    static void Reflect(platform::TypeBuilder<MixerVolumeSlider>& b);
    void Start() override;
    /// Stores the slider's value, then sets the mixer parameter to the stored level.
    void SetValue();
    /// Slider to 0 dB, then SetValue.
    void ResetToDefault();

protected:
    MixerVolumeSlider(const char* key, const char* parameter) : key_(key), parameter_(parameter) {}

private:
    /// The stored level, made finite and brought into range (one warning when it had to be).
    float StoredLevel() const;
    const char* key_;
    const char* parameter_;
};

}  // namespace railsite

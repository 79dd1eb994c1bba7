/*
 * Keeps the slider, the stored preference and the mixer parameter in step. Start corrects the
 * stored level and moves the slider to it; SetValue then copies slider to store and store to
 * mixer. Because the mixer is fed from the store, the same path works without a slider.
 */
#include "shell/MixerVolumeSlider.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/audio/MixerGroupTree.h"
#include "platform/core/Debug.h"
#include "platform/core/Maths.h"
#include "platform/core/TypeInfo.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Slider.h"

namespace railsite {

using platform::PlayerPrefs;

void MixerVolumeSlider::Reflect(platform::TypeBuilder<MixerVolumeSlider>& b) {
    b.Field("Slide", &MixerVolumeSlider::Slide);
    b.Method("SetValue", &MixerVolumeSlider::SetValue);
    b.Method("ResetToDefault", &MixerVolumeSlider::ResetToDefault);
}

float MixerVolumeSlider::StoredLevel() const {
    const float stored = PlayerPrefs::GetFloat(key_, 0.0f);
    // The allowed range is the mixer's, narrowed by the slider's limits: with a slider ending at
    // 0, a stored 5 becomes 0. The two ranges must overlap, since std::clamp needs low <= high.
    float low = platform::MixerGroupTree::kMinDecibels, high = platform::MixerGroupTree::kMaxDecibels;
    if (platform::Slider* slider = Slide.Get()) {
        low = std::max(low, slider->minValue);
        high = std::min(high, slider->maxValue);
    }
    // Finiteness is tested first because std::clamp would pass a NaN through unchanged.
    const float level = std::isfinite(stored) ? std::clamp(stored, low, high) : 0.0f;
    // A NaN compares unequal to everything, so it is caught here too. Writing the corrected level
    // back keeps the warning from returning at the next start.
    if (level != stored) {
        platform::Debug::LogWarning(std::string("'") + key_ + "' holds " + platform::FormatFloat(stored) +
                                    ", which is no volume level; using " + platform::FormatFloat(level));
        PlayerPrefs::SetFloat(key_, level);
    }
    return level;
}

void MixerVolumeSlider::Start() {
    const float level = StoredLevel();
    // Set silently so that a listener on the slider does not run as well; the SetValue call below
    // does the storing and applying.
    if (platform::Slider* slider = Slide.Get()) slider->SetValueWithoutNotify(level);
    SetValue();
}

void MixerVolumeSlider::SetValue() {
    if (platform::Slider* slider = Slide.Get()) PlayerPrefs::SetFloat(key_, slider->value);
    platform::AudioMixer::SetFloat(parameter_, PlayerPrefs::GetFloat(key_, 0.0f));
}

void MixerVolumeSlider::ResetToDefault() {
    if (platform::Slider* slider = Slide.Get()) slider->SetValueWithoutNotify(0.0f);
    SetValue();
}

}  // namespace railsite

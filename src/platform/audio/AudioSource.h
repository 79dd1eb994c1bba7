#pragma once
// Plays a sound clip through a mixer group. Two-dimensional: no falloff with distance.
#include <cstdint>
#include <string>

#include "platform/core/Component.h"

namespace platform {

class AudioSource final : public Behaviour {
public:
    /// File under <assets>/sounds/ ("drill.wav").
    std::string clip;
    bool loop = false;
    bool playOnAwake = false;
    /// 0..1.
    float volume = 1.0f;
    /// Mixer group: "Music" or "Effects".
    std::string outputGroup = "Effects";

    void Play();
    void Stop();
    bool isPlaying() const;

    static void Reflect(TypeBuilder<AudioSource>& b);
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    uint64_t voice_ = 0;  // AudioDevice voice id; 0 is none
    bool wantPlaying_ = false;
};

/// The mixer's exposed parameters, in decibels ("MusicVolume", "EffectsVolume", "MasterVolume").
class AudioMixer {
public:
    static bool SetFloat(const std::string& name, float decibels);
    static bool GetFloat(const std::string& name, float& decibels);
};

}  // namespace platform

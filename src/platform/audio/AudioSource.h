#pragma once
// Plays a sound clip through a mixer group. Two-dimensional: no falloff with distance.
#include <cstdint>
#include <string>

#include "platform/core/Component.h"

namespace platform {

class AudioSource final : public Behaviour {
public:
    AudioSource() = default;
    /// A copy (Instantiate) starts silent: the voice belongs to the original.
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    /// File under <assets>/sounds/ ("drill.wav").
    std::string clip;
    bool loop = false;
    bool playOnAwake = false;
    /// 0..1; a change reaches a playing voice at the end of the frame.
    float volume = 1.0f;
    /// Mixer group: "Music" or "Effects".
    std::string outputGroup = "Effects";

    /// Starts the clip from the beginning (a playing voice is restarted).
    void Play();
    void Stop();
    /// True from Play until Stop or, unless looping, the clip's end. Without an open device (headless
    /// runs) the same is tracked from the clip's length, so game logic runs the same; a missing clip
    /// never plays.
    bool isPlaying() const;

    static void Reflect(TypeBuilder<AudioSource>& b);
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// The device voice (0 while silent or headless), for the mixer's tests and tools.
    uint64_t voice() const { return voice_; }
    /// <assets>/sounds/<clip>.
    std::string ClipPath() const;
    /// Brings a playing voice's gain in line with `volume`.
    void SyncVolume();
    /// SyncVolume of every playing source (the audio system, once a frame).
    static void SyncPlayingVolumes();
    /// Stops every playing source except those on objects kept across scene loads; true when a kept
    /// one is still playing.
    static bool StopSceneSources();

private:
    uint64_t voice_ = 0;  // AudioDevice voice id; 0 is none
    bool wantPlaying_ = false;
    float startedAt_ = 0.0f;    // Time::unscaledTime at Play
    float clipLength_ = 0.0f;   // seconds; 0 for a missing clip
    float voiceVolume_ = 1.0f;  // the gain last given to the voice
    bool registered_ = false;   // in the list of playing sources
};

/// The mixer's exposed parameters, in decibels ("MusicVolume", "EffectsVolume", "MasterVolume").
class AudioMixer {
public:
    static bool SetFloat(const std::string& name, float decibels);
    static bool GetFloat(const std::string& name, float& decibels);
};

}  // namespace platform

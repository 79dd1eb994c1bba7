#pragma once
// The process's sound output: clips, the voices playing them and the mixer groups they go through.
// Without a usable device (no sound card, a failed driver) it logs one error and every call turns
// into a no-op, so the game runs the same, only silent.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/MixerGroupTree.h"

namespace platform {

/// A loaded (or silent) clip; kNoClip plays nothing.
using ClipId = int;
inline constexpr ClipId kNoClip = 0;
/// One playback of a clip; ids are never reused, so a stale id just reads as not playing.
using VoiceId = std::uint64_t;
inline constexpr VoiceId kNoVoice = 0;

class AudioDevice {
public:
    /// The process's one device.
    static AudioDevice& Get();

    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    /// Opens the default output (22050 Hz stereo, the rate of the game's sounds). True when sound is on; false after logging one
    /// error, and the device then stays silent. Clips loaded before Open are decoded here.
    /// Honours SDL_AUDIODRIVER (the tests use "dummy").
    bool Open();
    /// Stops every voice and releases the output; clips keep their ids and data for the next
    /// Open. Call before SDL_Quit.
    void Close();
    bool IsOpen() const;

    /// Holds every voice, including ones started while held (the window lost focus).
    void SetPaused(bool paused);
    bool IsPaused() const;

    /// The clip in a WAV or OGG file, the path taken as given (relative to the working folder).
    /// Cached by path: a second call returns the same id. It is decoded on first use (playing it,
    /// asking its length). A missing or broken file logs one error naming it, at once when its
    /// first bytes show it, and returns a clip that plays silently.
    ClipId LoadClip(const std::string& path);
    /// Length of a clip in seconds (e.g. 2.0 for a two-second loop); 0 for a silent clip.
    float ClipLength(ClipId clip) const;
    /// True when the clip has sound data to play.
    bool IsAudible(ClipId clip) const;

    /// Starts `clip` in mixer group `group` ("Music", "Effects"; empty means Master; an unknown
    /// name warns once and plays in Master). `volume01` is the voice's own gain in [0, 1].
    /// Returns kNoVoice for a silent clip or a silent device.
    VoiceId Play(ClipId clip, const std::string& group, bool loop, float volume01);
    /// Ends a voice at once; harmless for a finished or unknown one.
    void Stop(VoiceId voice);
    /// Ends every voice (e.g. when a scene unloads).
    void StopAll();
    /// True while the voice sounds or is held by SetPaused; false once it ended or was stopped.
    bool IsPlaying(VoiceId voice) const;
    /// Changes a voice's own gain in [0, 1] while it plays.
    void SetVoiceVolume(VoiceId voice, float volume01);

    /// Sets an exposed mixer parameter in dB ("MusicVolume", "EffectsVolume", "MasterVolume";
    /// 0 is unchanged, -6 about half, -80 silent); every playing voice below its group follows at
    /// once. An unknown name is ignored with a warning and returns false.
    bool SetFloat(const std::string& parameter, float decibels);
    /// Reads an exposed parameter in dB; false for an unknown name.
    bool GetFloat(const std::string& parameter, float& decibels) const;
    /// The group tree, e.g. to add groups and parameters before playing in them.
    MixerGroupTree& Groups();

    /// The voice's gain after its group chain: product of the group gains and its own volume
    /// (1 = full scale). 0 for an unknown voice.
    float EffectiveGain(VoiceId voice) const;
    /// The channel volume (0..128) the output actually applies to the voice; -1 when the voice has
    /// no channel (ended and its channel reused, stopped, unknown).
    int ChannelVolume(VoiceId voice) const;
    /// Channels currently allocated; grows when every channel is busy.
    int ChannelCount() const;

private:
    AudioDevice();
    ~AudioDevice();

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform

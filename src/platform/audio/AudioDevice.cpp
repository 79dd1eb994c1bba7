#include "platform/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/core/Debug.h"

namespace platform {
namespace {

// Why `path` cannot hold a sound, from its first bytes (empty when it may): a missing or empty
// file, or a RIFF file that is not a wave.
std::string SoundFileProblem(const std::string& path) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) return SDL_GetError();
    char head[12] = {};
    const size_t got = SDL_RWread(file, head, 1, sizeof head);
    SDL_RWclose(file);
    if (got == 0) return "the file is empty";
    if (got == sizeof head && std::memcmp(head, "RIFF", 4) == 0 && std::memcmp(head + 8, "WAVE", 4) != 0)
        return "a RIFF file that is not a wave";
    return {};
}

// The rate the game's sounds are recorded at: a clip then loads without a rate conversion, which
// for the music loop alone took longer than drawing the first frame.
constexpr int kFrequency = 22050;
constexpr int kOutputChannels = 2;
constexpr int kBufferFrames = 512;  // 23 ms at kFrequency
constexpr int kFirstChannels = 16;
// Far above what a scene plays at once; beyond it a new voice is dropped rather than the mixer
// growing without bound because some caller never stops its loops.
constexpr int kMaxChannels = 256;

float Clamp01OrZero(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }

}  // namespace

struct AudioDevice::Impl {
    struct Clip {
        std::string path;
        Mix_Chunk* chunk = nullptr;
        bool broken = false;  // failed to load once; not retried, so its error is logged once
    };
    struct Voice {
        int channel = -1;
        std::string group;
        float volume = 1.0f;
        // A voice started while the device is held waits here and starts on its channel when
        // the hold ends: started and paused at once, the mixer could play a buffer of it between
        // the two calls.
        Mix_Chunk* held = nullptr;
        bool heldLoops = false;
    };

    // The output format the decoded chunks are in; chunks survive Close and are only decoded
    // again when a later Open gets a different format.
    struct OutputFormat {
        int frequency = 0;
        Uint16 sampleFormat = 0;
        int channels = 0;
        bool operator==(const OutputFormat&) const = default;
    };

    bool open = false;
    bool subsystem = false;  // SDL's audio subsystem is up (it may be while no device is open)
    bool paused = false;
    OutputFormat format;
    int outBytesPerFrame = 4;
    MixerGroupTree groups;
    std::vector<Clip> clips;  // index = ClipId - 1
    std::unordered_map<std::string, ClipId> clipByPath;
    std::unordered_map<VoiceId, Voice> voices;
    std::vector<VoiceId> channelOwner;  // index = channel
    std::unordered_set<std::string> warnedGroups;
    VoiceId nextVoice = 1;
    bool warnedFull = false;

    Clip* FindClip(ClipId id) {
        if (id <= 0 || id > static_cast<int>(clips.size())) return nullptr;
        return &clips[static_cast<size_t>(id - 1)];
    }

    // Decoding waits for a clip's first use: a scene names many sounds, and decoding them all
    // as it loads would hold up its first frame.
    Clip* Decoded(ClipId id) {
        Clip* clip = FindClip(id);
        if (clip && open) Decode(*clip);
        return clip;
    }

    void Decode(Clip& clip) {
        if (clip.chunk || clip.broken) return;
        clip.chunk = Mix_LoadWAV(clip.path.c_str());
        if (!clip.chunk) {
            clip.broken = true;
            Debug::LogError("audio: clip '" + clip.path + "' cannot be loaded (" + Mix_GetError() +
                            "); it plays silently");
        }
    }

    const Voice* FindVoice(VoiceId id) const {
        auto it = voices.find(id);
        return it == voices.end() ? nullptr : &it->second;
    }

    float GainOf(const Voice& v) const { return groups.Gain(v.group) * v.volume; }

    void Apply(const Voice& v) {
        if (v.channel < 0) return;
        float gain = std::clamp(GainOf(v), 0.0f, 1.0f);
        Mix_Volume(v.channel, static_cast<int>(std::lround(gain * MIX_MAX_VOLUME)));
    }

    // True while the voice owns its channel and plays there or waits for the hold to end.
    bool Sounding(VoiceId id) const {
        const Voice* v = FindVoice(id);
        if (!v || v->channel < 0 || channelOwner[static_cast<size_t>(v->channel)] != id) return false;
        return v->held || Mix_Playing(v->channel);
    }

    // A channel whose clip ended is free; the voice that owned it is forgotten there.
    int FreeChannel() {
        for (size_t ch = 0; ch < channelOwner.size(); ++ch) {
            VoiceId owner = channelOwner[ch];
            if (owner != kNoVoice && Sounding(owner)) continue;
            if (owner != kNoVoice) voices.erase(owner);
            channelOwner[ch] = kNoVoice;
            return static_cast<int>(ch);
        }
        int have = static_cast<int>(channelOwner.size());
        if (have >= kMaxChannels) return -1;
        int want = std::min(kMaxChannels, std::max(kFirstChannels, have * 2));
        Mix_AllocateChannels(want);
        channelOwner.resize(static_cast<size_t>(want), kNoVoice);
        return have;
    }

    void Release(VoiceId id) {
        auto it = voices.find(id);
        if (it == voices.end()) return;
        int ch = it->second.channel;
        if (ch >= 0 && channelOwner[static_cast<size_t>(ch)] == id) {
            Mix_HaltChannel(ch);
            channelOwner[static_cast<size_t>(ch)] = kNoVoice;
        }
        voices.erase(it);
    }
};

AudioDevice& AudioDevice::Get() {
    static AudioDevice device;
    return device;
}

AudioDevice::AudioDevice() : impl_(std::make_unique<Impl>()) {}

AudioDevice::~AudioDevice() {
    // At process exit SDL may already be shut down; closing the mixer then would touch a dead
    // device, and the OS reclaims everything anyway.
    if (impl_->open && SDL_WasInit(SDL_INIT_AUDIO)) Close();
}

bool AudioDevice::Open() {
    Impl& s = *impl_;
    if (s.open) return true;
    if (!s.subsystem) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Debug::LogError(std::string("audio: no audio system (") + SDL_GetError() + "); the game runs silent");
            return false;
        }
        s.subsystem = true;
    }
    // OGG decoding is optional: WAV clips still load without it, and an OGG clip then fails with
    // its own error naming the file.
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kOutputChannels, kBufferFrames) != 0) {
        Debug::LogError(std::string("audio: no output device can be opened (") + Mix_GetError() +
                        "); the game runs silent");
        Mix_Quit();
        // The subsystem stays up for a later Open: quitting it joins the thread with which SDL
        // watches for devices, which sleeps 100 ms between looks, and the window's first frame
        // would wait for it.
        return false;
    }

    Impl::OutputFormat format;
    Mix_QuerySpec(&format.frequency, &format.sampleFormat, &format.channels);
    if (format != s.format) {
        for (auto& clip : s.clips) {
            if (clip.chunk) Mix_FreeChunk(clip.chunk);
            clip.chunk = nullptr;
        }
        s.format = format;
        s.outBytesPerFrame = std::max(1, static_cast<int>(SDL_AUDIO_BITSIZE(format.sampleFormat) / 8) * format.channels);
    }
    s.open = true;
    Mix_AllocateChannels(kFirstChannels);
    s.channelOwner.assign(kFirstChannels, kNoVoice);
    return true;
}

void AudioDevice::Close() {
    Impl& s = *impl_;
    if (!s.open) return;
    Mix_HaltChannel(-1);
    s.voices.clear();
    s.channelOwner.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s.subsystem = false;
    s.open = false;
}

bool AudioDevice::IsOpen() const { return impl_->open; }

void AudioDevice::SetPaused(bool paused) {
    Impl& s = *impl_;
    s.paused = paused;
    if (!s.open) return;
    if (paused) {
        Mix_Pause(-1);
        return;
    }
    Mix_Resume(-1);
    std::vector<VoiceId> failed;
    for (auto& [id, v] : s.voices) {
        if (!v.held) continue;
        if (Mix_PlayChannel(v.channel, v.held, v.heldLoops ? -1 : 0) < 0) {
            Debug::LogError(std::string("audio: a held voice cannot be played (") + Mix_GetError() + ")");
            failed.push_back(id);
        }
        v.held = nullptr;
    }
    for (VoiceId id : failed) s.Release(id);
}

bool AudioDevice::IsPaused() const { return impl_->paused; }

ClipId AudioDevice::LoadClip(const std::string& path) {
    Impl& s = *impl_;
    if (auto it = s.clipByPath.find(path); it != s.clipByPath.end()) return it->second;
    // Decoded on first use; a file that cannot be a sound is reported now, while the scene that
    // names it loads.
    std::string problem = SoundFileProblem(path);
    if (!problem.empty()) Debug::LogError("audio: clip '" + path + "' cannot be loaded (" + problem + "); it plays silently");
    s.clips.push_back(Impl::Clip{path, nullptr, !problem.empty()});
    ClipId id = static_cast<ClipId>(s.clips.size());
    s.clipByPath.emplace(path, id);
    return id;
}

float AudioDevice::ClipLength(ClipId clip) const {
    const Impl::Clip* c = impl_->Decoded(clip);
    if (!c || !c->chunk) return 0.0f;
    return static_cast<float>(c->chunk->alen) /
           static_cast<float>(impl_->outBytesPerFrame * std::max(1, impl_->format.frequency));
}

bool AudioDevice::IsAudible(ClipId clip) const {
    const Impl::Clip* c = impl_->Decoded(clip);
    return c && c->chunk;
}

VoiceId AudioDevice::Play(ClipId clip, const std::string& group, bool loop, float volume01) {
    Impl& s = *impl_;
    if (!s.open) return kNoVoice;
    Impl::Clip* c = s.Decoded(clip);
    if (!c || !c->chunk) return kNoVoice;

    std::string target = group.empty() ? std::string(MixerGroupTree::kMaster) : group;
    if (!s.groups.HasGroup(target)) {
        if (s.warnedGroups.insert(target).second)
            Debug::LogWarning("audio: unknown mixer group '" + target + "'; its voices play in Master");
        target = MixerGroupTree::kMaster;
    }

    int channel = s.FreeChannel();
    if (channel < 0) {
        if (!s.warnedFull) {
            Debug::LogWarning("audio: all " + std::to_string(kMaxChannels) +
                              " channels are busy; new voices are dropped until one ends");
            s.warnedFull = true;
        }
        return kNoVoice;
    }

    VoiceId id = s.nextVoice++;
    Impl::Voice& v = s.voices[id];
    v.channel = channel;
    v.group = std::move(target);
    v.volume = Clamp01OrZero(volume01);
    // Volume first: the clip must never start with a burst at the channel's previous level.
    s.Apply(v);
    if (s.paused) {
        v.held = c->chunk;
        v.heldLoops = loop;
        s.channelOwner[static_cast<size_t>(channel)] = id;
        return id;
    }
    if (Mix_PlayChannel(channel, c->chunk, loop ? -1 : 0) < 0) {
        Debug::LogError("audio: clip '" + c->path + "' cannot be played (" + Mix_GetError() + ")");
        s.voices.erase(id);
        return kNoVoice;
    }
    s.channelOwner[static_cast<size_t>(channel)] = id;
    return id;
}

void AudioDevice::Stop(VoiceId voice) {
    if (impl_->open) impl_->Release(voice);
}

void AudioDevice::StopAll() {
    Impl& s = *impl_;
    if (!s.open) return;
    Mix_HaltChannel(-1);
    s.voices.clear();
    std::fill(s.channelOwner.begin(), s.channelOwner.end(), kNoVoice);
}

bool AudioDevice::IsPlaying(VoiceId voice) const {
    return impl_->Sounding(voice);
}

void AudioDevice::SetVoiceVolume(VoiceId voice, float volume01) {
    auto it = impl_->voices.find(voice);
    if (it == impl_->voices.end()) return;
    it->second.volume = Clamp01OrZero(volume01);
    impl_->Apply(it->second);
}

bool AudioDevice::SetFloat(const std::string& parameter, float decibels) {
    Impl& s = *impl_;
    if (!s.groups.SetFloat(parameter, decibels)) return false;
    std::string group = s.groups.GroupOf(parameter);
    for (auto& [id, v] : s.voices)
        if (s.groups.IsWithin(v.group, group)) s.Apply(v);
    return true;
}

bool AudioDevice::GetFloat(const std::string& parameter, float& decibels) const {
    return impl_->groups.GetFloat(parameter, decibels);
}

MixerGroupTree& AudioDevice::Groups() { return impl_->groups; }

float AudioDevice::EffectiveGain(VoiceId voice) const {
    const Impl::Voice* v = impl_->FindVoice(voice);
    return v ? impl_->GainOf(*v) : 0.0f;
}

int AudioDevice::ChannelVolume(VoiceId voice) const {
    const Impl::Voice* v = impl_->FindVoice(voice);
    if (!v || v->channel < 0 || impl_->channelOwner[static_cast<size_t>(v->channel)] != voice) return -1;
    return Mix_Volume(v->channel, -1);
}

int AudioDevice::ChannelCount() const { return static_cast<int>(impl_->channelOwner.size()); }

}  // namespace platform

// Sections: clip lengths without a device | the list of playing sources | AudioSource | AudioMixer.
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <set>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/core/Application.h"
#include "platform/core/DataFile.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/TypeInfo.h"

namespace platform {

namespace {

// ---- clip lengths without a device ---------------------------------------------------------

uint32_t Le32(const unsigned char* p) {
    // The value is put together byte by byte, so the result does not depend on the host's byte
    // order or on the alignment of p: bytes 10 27 00 00 (hex) give 0x2710, or 10000.
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Seconds of a WAV file from its header; -1 when the file is missing or not a WAV it can read.
// Headless runs open no device, yet a one-shot must still end when its sound would.
float WavSeconds(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return -1.0f;
    unsigned char riff[12];
    if (!in.read(reinterpret_cast<char*>(riff), 12) || std::memcmp(riff, "RIFF", 4) != 0 ||
        std::memcmp(riff + 8, "WAVE", 4) != 0)
        return -1.0f;
    uint32_t byteRate = 0;
    // Chunks may come in any number before the sound data; the walk gives up after 64, so an odd
    // file cannot keep it busy for long.
    for (int guard = 0; guard < 64; ++guard) {
        unsigned char head[8];
        if (!in.read(reinterpret_cast<char*>(head), 8)) return -1.0f;
        const uint32_t size = Le32(head + 4);
        if (std::memcmp(head, "fmt ", 4) == 0 && size >= 16) {
            unsigned char fmt[16];
            if (!in.read(reinterpret_cast<char*>(fmt), 16)) return -1.0f;
            // Bytes 8 to 11 of the format chunk hold the average bytes per second, which is all
            // the length needs.
            byteRate = Le32(fmt + 8);
            // Sixteen bytes are already read, so only the rest is skipped, plus the pad byte that
            // follows a chunk of odd size: size 18 skips 2, size 17 skips 1 + 1.
            in.seekg(static_cast<std::streamoff>(size - 16 + (size & 1)), std::ios::cur);
        } else if (std::memcmp(head, "data", 4) == 0) {
            // The samples themselves are not read: 88200 bytes at 44100 bytes per second give 2.0
            // seconds. Data that comes before any format chunk has no rate yet and counts as
            // unreadable.
            return byteRate > 0 ? static_cast<float>(size) / static_cast<float>(byteRate) : -1.0f;
        } else {
            in.seekg(static_cast<std::streamoff>(size + (size & 1)), std::ios::cur);
        }
    }
    return -1.0f;
}

float HeadlessClipLength(const std::string& path) {
    static std::unordered_map<std::string, float> cache;
    // Failures are cached too, as 0 seconds, so a missing clip logs its error once per path and
    // not at every Play. A file that changes later is not read again.
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    float seconds = WavSeconds(path);
    if (seconds < 0.0f) {
        Debug::LogError("AudioSource: clip '" + path +
                        "' is missing or not a readable WAV file; it plays silently");
        seconds = 0.0f;
    }
    cache.emplace(path, seconds);
    return seconds;
}

// ---- the list of playing sources -----------------------------------------------------------

std::vector<AudioSource*>& Playing() {
    // The pointers do not own their sources. Play adds a source; Stop and the destructor take it
    // out.
    static std::vector<AudioSource*> list;
    return list;
}

}  // namespace

// ---- AudioSource ---------------------------------------------------------------------------

AudioSource::AudioSource(const AudioSource& other)
    : Behaviour(other),
      clip(other.clip),
      loop(other.loop),
      playOnAwake(other.playOnAwake),
      volume(other.volume),
      outputGroup(other.outputGroup) {}

AudioSource::~AudioSource() {
    // A pointer left behind would be followed by the next SyncPlayingVolumes or StopSceneSources
    // after the source is gone.
    if (registered_) std::erase(Playing(), this);
}

void AudioSource::Reflect(TypeBuilder<AudioSource>& b) {
    using C = AudioSource;
    b.Field("clip", &C::clip)
        .Field("loop", &C::loop)
        .Field("playOnAwake", &C::playOnAwake)
        .Field("volume", &C::volume)
        .Field("outputGroup", &C::outputGroup);
    b.Method("Play", &C::Play);
    b.Method("Stop", &C::Stop);
}

std::string AudioSource::ClipPath() const {
    return Application::dataPath + "/sounds/" + clip;
}

void AudioSource::Play() {
    // Stopping first clears the old voice and the list entry, so each early return below leaves
    // the source silent.
    Stop();
    if (clip.empty()) return;
    if (!DataFile::IsPlainName(clip)) {
        Debug::LogError("AudioSource on '" + gameObject()->name + "': clip '" + Debug::Printable(clip) +
                        "' is not a plain file name in the sounds folder; it plays silently");
        return;
    }
    AudioDevice& device = AudioDevice::Get();
    const std::string path = ClipPath();
    // Remembered as the gain the voice starts with, so SyncVolume only calls the device after a
    // real change.
    voiceVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (device.IsOpen()) {
        const ClipId id = device.LoadClip(path);
        clipLength_ = device.ClipLength(id);
        voice_ = device.Play(id, outputGroup, loop, voiceVolume_);
    } else {
        clipLength_ = HeadlessClipLength(path);
    }
    // A length of 0 stands for a missing or broken clip: the source then neither counts as playing
    // nor enters the list.
    wantPlaying_ = clipLength_ > 0.0f;
    startedAt_ = Time::unscaledTime;
    if (wantPlaying_ && !registered_) {
        Playing().push_back(this);
        registered_ = true;
    }
}

// May be called in any state and repeatedly: with no voice the device is left alone, and with no
// list entry nothing is erased.
void AudioSource::Stop() {
    if (voice_ != 0) AudioDevice::Get().Stop(voice_);
    voice_ = 0;
    wantPlaying_ = false;
    if (registered_) {
        std::erase(Playing(), this);
        registered_ = false;
    }
}

// With an open device the voice decides; otherwise the clock does: a 2.0 second one-shot started
// at 10.0 plays until the time reaches 12.0. A one-shot that ran out stays in the list until Stop
// or destruction, so being listed does not mean being heard.
bool AudioSource::isPlaying() const {
    if (!wantPlaying_) return false;
    if (AudioDevice::Get().IsOpen()) return voice_ != 0 && AudioDevice::Get().IsPlaying(voice_);
    return loop || Time::unscaledTime - startedAt_ < clipLength_;
}

void AudioSource::SyncVolume() {
    const float v = std::clamp(volume, 0.0f, 1.0f);
    // Both sides are clamped, so moving `volume` from 1.2 to 1.5 changes nothing and makes no
    // device call.
    if (voice_ == 0 || v == voiceVolume_) return;
    voiceVolume_ = v;
    AudioDevice::Get().SetVoiceVolume(voice_, v);
}

void AudioSource::SyncPlayingVolumes() {
    // SyncVolume never edits the list, so no copy is needed here.
    for (AudioSource* s : Playing()) s->SyncVolume();
}

bool AudioSource::StopSceneSources() {
    bool keptPlaying = false;
    // Stop() edits the list, so walk a copy.
    const std::vector<AudioSource*> sources = Playing();
    for (AudioSource* s : sources) {
        const GameObject* go = s->gameObject();
        // A negative scene handle marks an object kept across loads. Its source is left alone, and
        // only one still sounding counts towards the result, which tells the caller whether it may
        // stop every voice.
        if (go && go->sceneHandle() < 0) {
            keptPlaying = keptPlaying || s->isPlaying();
            continue;
        }
        s->Stop();
    }
    return keptPlaying;
}

void AudioSource::OnEnable() {
    // A sound already started by a direct call to Play is not restarted from its beginning.
    if (playOnAwake && !isPlaying()) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    // The destructor only leaves the list, so the device voice has to be ended here.
    Stop();
}

// ---- AudioMixer ----------------------------------------------------------------------------

bool AudioMixer::SetFloat(const std::string& name, float decibels) {
    return AudioDevice::Get().SetFloat(name, decibels);
}

bool AudioMixer::GetFloat(const std::string& name, float& decibels) {
    return AudioDevice::Get().GetFloat(name, decibels);
}

}  // namespace platform

#include "platform/audio/AudioSystem.h"

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"

namespace platform {

AudioSystem::AudioSystem(bool openDevice) {
    AudioDevice& device = AudioDevice::Get();
    if (openDevice && !device.IsOpen()) opened_ = device.Open();
}

AudioSystem::~AudioSystem() {
    AudioSource::StopSceneSources();
    AudioDevice& device = AudioDevice::Get();
    device.StopAll();
    if (opened_) device.Close();
}

void AudioSystem::Render() {
    if (!AudioDevice::Get().IsOpen()) return;
    AudioSource::SyncPlayingVolumes();
}

void AudioSystem::SceneUnloading() {
    // Music on an object kept across the load plays on; everything else of the old scene ends.
    if (!AudioSource::StopSceneSources()) AudioDevice::Get().StopAll();
}

}  // namespace platform

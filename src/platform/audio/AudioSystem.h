#pragma once
// Sound for a run: opens the output device when the run has a window (headless runs stay silent
// and only track what plays), keeps playing voices in line with their sources' volume, and ends the
// scene's sounds when it unloads.
#include "platform/core/Engine.h"

namespace platform {

class AudioSystem final : public EngineSystem {
public:
    /// `openDevice`: open the output (SDL_AUDIODRIVER=dummy in tests); a failure leaves the run silent.
    explicit AudioSystem(bool openDevice);
    /// Stops every voice; closes the device when this system opened it.
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    void Render() override;
    void SceneUnloading() override;
    int Order() const override { return 600; }

private:
    bool opened_ = false;
};

}  // namespace platform

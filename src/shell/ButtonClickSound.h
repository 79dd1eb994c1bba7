#pragma once
// A click sound for any control on its object: a button's click, a drop-down's or slider's change
// of value, a toggle's change of state. It brings its own two-dimensional audio source.
#include <functional>
#include <string>

#include "platform/core/Component.h"

namespace platform {
class AudioSource;
}

namespace railsite {

class ButtonClickSound final : public platform::Behaviour {
public:
    /// Sound file under <assets>/sounds ("click.wav").
    std::string Clip = "click.wav";
    /// The click action it registers with its button.
    std::function<void()> Action;
    /// The mixer group the sound plays through.
    std::string Mixer = "Effects";
    /// The audio source it adds to its own object when it starts.
    platform::Ref<platform::AudioSource> Audio;

    static void Reflect(platform::TypeBuilder<ButtonClickSound>& b);
    void Start() override;

    void ProduceSound();
    void ProduceSound(int);
    void ProduceSound(float);
};

}  // namespace railsite

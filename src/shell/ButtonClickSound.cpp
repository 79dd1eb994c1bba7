/*
 * Gives the control on its own object a click sound. Start registers one callback with whichever
 * of the four control types it finds, then adds the audio source; each event later reaches
 * ProduceSound through that callback.
 */
#include "shell/ButtonClickSound.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/TypeInfo.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

namespace railsite {

using namespace platform;

void ButtonClickSound::Reflect(TypeBuilder<ButtonClickSound>& b) {
    b.Field("Clip", &ButtonClickSound::Clip)
        .Field("Mixer", &ButtonClickSound::Mixer)
        .Field("Audio", &ButtonClickSound::Audio);
    // ProduceSound is overloaded, so its bare name would be ambiguous here; the cast picks the
    // version without parameters.
    b.Method("ProduceSound", static_cast<void (ButtonClickSound::*)()>(&ButtonClickSound::ProduceSound));
}

void ButtonClickSound::Start() {
    // The listeners hold a handle, not the component: a control may outlive its sound.
    Ref<ButtonClickSound> self(this);
    // The handle is resolved on each call, so an event after the component is gone does nothing.
    auto play = [self] {
        if (ButtonClickSound* s = self.Get()) s->ProduceSound();
    };
    if (auto* button = GetComponent<Button>()) {
        Action = play;
        button->onClick.AddListener(Action);
    }
    if (auto* dropdown = GetComponent<Dropdown>()) dropdown->onValueChanged.AddListener(play);
    if (auto* slider = GetComponent<Slider>()) slider->onValueChanged.AddListener(play);
    if (auto* toggle = GetComponent<Toggle>()) toggle->onValueChanged.AddListener(play);

    auto* audio = gameObject()->AddComponent<AudioSource>();
    audio->clip = Clip;
    audio->outputGroup = Mixer;
    audio->playOnAwake = false;
    Audio = audio;
}

void ButtonClickSound::ProduceSound() {
    // Unset until Start has added the source; a call before then is silent.
    if (AudioSource* audio = Audio.Get()) audio->Play();
}

void ButtonClickSound::ProduceSound(int) {
    ProduceSound();
}

void ButtonClickSound::ProduceSound(float) {
    ProduceSound();
}

}  // namespace railsite

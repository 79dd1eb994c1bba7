#pragma once
// A slider's value as a label, written whenever the label is enabled (not while the slider moves).
#include <string>

#include "platform/core/Component.h"

namespace platform {
class Slider;
class Text;
}  // namespace platform

namespace railsite {

class SliderValueText final : public platform::Behaviour {
public:
    std::string Prefix;
    std::string Postfix;
    /// The label; also taken from its own object when it starts. The first enabling comes before
    /// the start, so the scene sets it too.
    platform::Ref<platform::Text> T;
    platform::Ref<platform::Slider> SliderValue;

    static void Reflect(platform::TypeBuilder<SliderValueText>& b);
    void Start() override;
    void OnEnable() override;
};

}  // namespace railsite

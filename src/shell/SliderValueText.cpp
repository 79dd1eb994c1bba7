/*
 * Joins Prefix, the slider's value and Postfix into the label at each enabling, and writes nothing
 * unless both label and slider are set.
 */
#include "shell/SliderValueText.h"

#include "platform/core/Maths.h"
#include "platform/core/TypeInfo.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace railsite {

void SliderValueText::Reflect(platform::TypeBuilder<SliderValueText>& b) {
    b.Field("Prefix", &SliderValueText::Prefix)
        .Field("Postfix", &SliderValueText::Postfix)
        .Field("T", &SliderValueText::T)
        .Field("SliderValue", &SliderValueText::SliderValue);
}

void SliderValueText::Start() {
    // Replaces the reference set in the scene, so later enablings write to the label on this
    // component's own object.
    T = GetComponent<platform::Text>();
}

void SliderValueText::OnEnable() {
    platform::Text* label = T.Get();
    platform::Slider* slider = SliderValue.Get();
    if (label && slider) label->text = Prefix + platform::FormatFloat(slider->value) + Postfix;
}

}  // namespace railsite

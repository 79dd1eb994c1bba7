/*
 * Repaints one control from the stored theme. LateUpdate refreshes the four colour fields and then
 * calls the setters, which read those fields and not the store, so a setter called on its own
 * paints with whatever was loaded last. Colours written to the fields by other code last only
 * until the next LateUpdate. In each setter Type picks the main or the secondary colour.
 */
#include "shell/UI_ColorApply.h"

#include "platform/core/TypeInfo.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace railsite {

using platform::Color;
using platform::PlayerPrefs;

void UI_ColorApply::Reflect(platform::TypeBuilder<UI_ColorApply>& b) {
    b.Enum("Type", &UI_ColorApply::Type, {"Main", "Secondary"})
        .Field("Inverted", &UI_ColorApply::Inverted)
        .Field("MainColor", &UI_ColorApply::MainColor)
        .Field("SecondaryColor", &UI_ColorApply::SecondaryColor)
        .Field("TextColor", &UI_ColorApply::TextColor)
        .Field("SecondaryTextColor", &UI_ColorApply::SecondaryTextColor);
}

Color UI_ColorApply::GetColorWithPrefix(const std::string& str) {
    // A prefix with nothing stored yet gives transparent black, not an error.
    return {PlayerPrefs::GetFloat(str + "R"), PlayerPrefs::GetFloat(str + "G"),
            PlayerPrefs::GetFloat(str + "B"), PlayerPrefs::GetFloat(str + "A")};
}

Color UI_ColorApply::Inverse(const Color& C) {
    return {1.0f - C.r, 1.0f - C.g, 1.0f - C.b, C.a};
}

void UI_ColorApply::LateUpdate() {
    MainColor = GetColorWithPrefix("MainColor");
    SecondaryColor = GetColorWithPrefix("SecondaryColor");
    TextColor = GetColorWithPrefix("TextColor");
    SecondaryTextColor = GetColorWithPrefix("SecondaryTextColor");
    // An object with both a button and an image is painted through the button alone, and its image
    // colour is left as it is. The text check is separate, so text is painted in either case.
    if (GetComponent<platform::Button>()) {
        SetButtonColor();
    } else if (GetComponent<platform::Image>()) {
        SetImageColor();
    }
    if (GetComponent<platform::Text>()) SetTextColor();
}

void UI_ColorApply::SetButtonColor() {
    auto* button = GetComponent<platform::Button>();
    if (!button) return;
    const bool main = Type == ContentType::Main;
    button->normalColor = button->highlightedColor = main ? MainColor : SecondaryColor;
    // Pressing swaps the pair: a Main button rests in MainColor and turns to SecondaryColor while
    // held, a Secondary button the other way round.
    button->pressedColor = main ? SecondaryColor : MainColor;
    // A clicked button stays selected here; untouched, the selected tint would paint it white.
    button->selectedColor = button->normalColor;
}

void UI_ColorApply::SetImageColor() {
    auto* image = GetComponent<platform::Image>();
    if (!image) return;
    const Color c = Type == ContentType::Main ? MainColor : SecondaryColor;
    // With Inverted set, a stored (0.2, 0.5, 1, 0.8) is painted as (0.8, 0.5, 0, 0.8).
    image->color = Inverted ? Inverse(c) : c;
}

void UI_ColorApply::SetTextColor() {
    auto* text = GetComponent<platform::Text>();
    if (!text) return;
    const Color c = Type == ContentType::Main ? TextColor : SecondaryTextColor;
    text->color = Inverted ? Inverse(c) : c;
}

}  // namespace railsite

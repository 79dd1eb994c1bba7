#pragma once
// A themed control: every frame, after the updates, it reads the theme's colours from the preference store
// and paints its button (or else its image) and its text with the main or the secondary set.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Maths.h"

namespace railsite {

enum class ContentType { Main = 0, Secondary = 1 };

class UI_ColorApply final : public platform::Behaviour {
public:
    ContentType Type = ContentType::Main;
    /// Image and text take the inverse colours (a button's colours never do).
    bool Inverted = false;
    platform::Color MainColor{0.0f, 0.0f, 0.0f, 0.0f};
    platform::Color SecondaryColor{0.0f, 0.0f, 0.0f, 0.0f};
    platform::Color TextColor{0.0f, 0.0f, 0.0f, 0.0f};
    platform::Color SecondaryTextColor{0.0f, 0.0f, 0.0f, 0.0f};

    static void Reflect(platform::TypeBuilder<UI_ColorApply>& b);
    /// After the updates, so a theme stored this frame shows this frame.
    void LateUpdate() override;

    /// The colour stored under str + "R", "G", "B", "A"; each absent component reads 0.
    static platform::Color GetColorWithPrefix(const std::string& str);
    void SetButtonColor();
    void SetImageColor();
    void SetTextColor();
    /// (1 - red, 1 - green, 1 - blue), alpha unchanged.
    static platform::Color Inverse(const platform::Color& C);
};

}  // namespace railsite

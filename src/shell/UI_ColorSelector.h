#pragma once
// The theme store: writes the chosen theme's four colours to the preference store every frame,
// where every themed control (UI_ColorApply) picks them up.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Maths.h"
#include "platform/core/TypeInfo.h"

namespace railsite {

/// One theme: red, green, blue and alpha, 0 to 1 each.
struct UI_ColorBlock {
    platform::Color MainColor{1.0f, 1.0f, 1.0f, 1.0f};
    platform::Color SecondaryColor{1.0f, 1.0f, 1.0f, 1.0f};
    platform::Color TextColor{0.0f, 0.0f, 0.0f, 1.0f};
    platform::Color SecondaryTextColor{0.0f, 0.0f, 0.0f, 1.0f};

    static void Reflect(platform::TypeBuilder<UI_ColorBlock>& b);
};

class UI_ColorSelector final : public platform::Behaviour {
public:
    UI_ColorBlock SelectedColorBlock;

    static void Reflect(platform::TypeBuilder<UI_ColorSelector>& b);
    void Update() override;

    /// Stores C under str + "R", "G", "B" and "A".
    void SetColorWithPrefix(const std::string& str, const platform::Color& C);
    /// Has no effect: a theme is chosen by which selector is active.
    void SetColor(int index);
};

}  // namespace railsite

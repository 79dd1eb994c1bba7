#pragma once
// The colour theme the player chose, kept across scenes and runs ("ThemeIndex"): of the scene's
// theme stores (objects holding a UI_ColorSelector) only the chosen one is active, so it alone
// writes the theme every frame. Optional swatch toggles show and change the choice.
#include <vector>

#include "platform/core/Component.h"

namespace platform {
class Toggle;
}

namespace railsite {

class ThemeChoice final : public platform::Behaviour {
public:
    /// One object per theme, each with a UI_ColorSelector.
    std::vector<platform::Ref<platform::GameObject>> Themes;
    /// One toggle per theme (optional); their change event calls SwatchChanged.
    std::vector<platform::Ref<platform::Toggle>> Swatches;

    static void Reflect(platform::TypeBuilder<ThemeChoice>& b);
    /// Before the first frame's updates, so no other theme writes even once.
    void Awake() override;

    /// Makes theme `index` the chosen one and stores it.
    void Choose(int index);
    /// Chooses the theme whose swatch is on.
    void SwatchChanged();

private:
    void Show(int index);
};

}  // namespace railsite

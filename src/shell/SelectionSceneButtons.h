#pragma once
// Level selection: shows the level buttons of the configured style, unlocks the first
// "UnlockedLevelsCount" of them, remembers the level chosen and starts it.
#include <vector>

#include "platform/core/Component.h"

namespace railsite {

class SelectionSceneButtons final : public platform::Behaviour {
public:
    /// The level chosen, 0-based.
    int sLevelNo = 0;
    /// Replaced on start by the stored "TotalLevels" (which level selection sets to 6).
    int TotalLevels = 10;
    /// The style group shown.
    platform::Ref<platform::GameObject> LevelButtonsParent;
    /// The shown group's level buttons, in order.
    std::vector<platform::Ref<platform::GameObject>> LevelButtons;
    int UnlockedLevelsCount = 0;
    /// One group per button style, each holding the level buttons of that style as children.
    std::vector<platform::Ref<platform::GameObject>> LevelButtonStyleParents;
    /// Index into LevelButtonStyleParents, from the gameplay settings.
    int SelectedLevelButtonStyle = 0;
    /// True when no style group is set.
    bool NotUsed = false;

    static void Reflect(platform::TypeBuilder<SelectionSceneButtons>& b);
    void Start() override;

    void LevelDidSelected(int no);
    void NextButtonPressed();
    void BackButtonPress();
    void StoreButtonPressed();
    void ProductsPurchaseButtonPressed();

private:
    /// The configured group, or (with one error line) the first one that is set.
    platform::GameObject* ChosenStyleGroup();
};

}  // namespace railsite

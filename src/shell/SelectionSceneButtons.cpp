/*
 * Sets up the level selection screen and carries its choices to other scenes through PlayerPrefs.
 * Start does the whole set-up once: it picks a style group, collects that group's children as
 * level buttons and locks or unlocks each by its position. After that the button handlers take
 * over: LevelDidSelected only keeps the level in memory, and NextButtonPressed stores it as
 * "SelectedLevel" before it asks for Gameplay. Scene changes go through
 * TULKApplication::LoadLevel.
 */
#include "shell/SelectionSceneButtons.h"

#include <algorithm>

#include "platform/core/Debug.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeInfo.h"
#include "platform/prefs/PlayerPrefs.h"
#include "progress/TULKGameplaySettings.h"
#include "shell/LevelSelectionButton.h"
#include "shell/TULKApplication.h"

namespace railsite {

using platform::Debug;
using platform::GameObject;
using platform::PlayerPrefs;

void SelectionSceneButtons::Reflect(platform::TypeBuilder<SelectionSceneButtons>& b) {
    b.Field("sLevelNo", &SelectionSceneButtons::sLevelNo)
        .Field("TotalLevels", &SelectionSceneButtons::TotalLevels)
        .Field("LevelButtonsParent", &SelectionSceneButtons::LevelButtonsParent)
        .Field("LevelButtons", &SelectionSceneButtons::LevelButtons)
        .Field("UnlockedLevelsCount", &SelectionSceneButtons::UnlockedLevelsCount)
        .Field("LevelButtonStyleParents", &SelectionSceneButtons::LevelButtonStyleParents)
        .Field("SelectedLevelButtonStyle", &SelectionSceneButtons::SelectedLevelButtonStyle)
        .Field("NotUsed", &SelectionSceneButtons::NotUsed);
    b.Method("LevelDidSelected", &SelectionSceneButtons::LevelDidSelected);
    b.Method("NextButtonPressed", &SelectionSceneButtons::NextButtonPressed);
    b.Method("BackButtonPress", &SelectionSceneButtons::BackButtonPress);
    b.Method("StoreButtonPressed", &SelectionSceneButtons::StoreButtonPressed);
    b.Method("ProductsPurchaseButtonPressed", &SelectionSceneButtons::ProductsPurchaseButtonPressed);
}

// An index outside the list and an index whose entry is unset are treated alike: with three
// groups, style 3 falls back to the first one set. The result is null only when no entry is set,
// which Start rules out before it calls this.
GameObject* SelectionSceneButtons::ChosenStyleGroup() {
    const int count = static_cast<int>(LevelButtonStyleParents.size());
    if (SelectedLevelButtonStyle >= 0 && SelectedLevelButtonStyle < count) {
        if (GameObject* group = LevelButtonStyleParents[static_cast<size_t>(SelectedLevelButtonStyle)].Get())
            return group;
    }
    for (const auto& group : LevelButtonStyleParents) {
        if (!group) continue;
        Debug::LogError("SelectionSceneButtons: no level button style " +
                        std::to_string(SelectedLevelButtonStyle) + "; showing '" + group->name + "'");
        return group.Get();
    }
    return nullptr;
}

void SelectionSceneButtons::Start() {
    SelectedLevelButtonStyle = TULKGameplaySettings::getButtonsTypeInLevelSelectionIndex();
    // Written before the GetInt below, so that read gives 6, whatever was stored earlier or set in
    // the scene.
    PlayerPrefs::SetInt("TotalLevels", 6);
    NotUsed = std::none_of(LevelButtonStyleParents.begin(), LevelButtonStyleParents.end(),
                           [](const platform::Ref<GameObject>& g) { return bool(g); });
    // Past this point at least one group is set, so the pointer from ChosenStyleGroup is used
    // without a null check.
    if (NotUsed) return;

    for (const auto& group : LevelButtonStyleParents) {
        if (GameObject* g = group.Get()) g->SetActive(false);
    }
    GameObject* shown = ChosenStyleGroup();
    LevelButtonsParent = shown;
    shown->SetActive(true);

    TotalLevels = PlayerPrefs::GetInt("TotalLevels");
    Debug::Log("Getting Total Levels " + std::to_string(TotalLevels));
    UnlockedLevelsCount = PlayerPrefs::GetInt("UnlockedLevelsCount");
    // A count of 0 is raised to 1 and stored, so the first level is open.
    if (UnlockedLevelsCount == 0) {
        UnlockedLevelsCount = 1;
        PlayerPrefs::SetInt("UnlockedLevelsCount", 1);
    }

    platform::Transform* t = shown->transform();
    // With 6 levels and 4 children, buttons is 4 and missing starts at 2; taking the smaller
    // number keeps GetChild within the group.
    const int buttons = std::min(TotalLevels, t->childCount());
    LevelButtons.clear();
    for (int i = 0; i < buttons; ++i) LevelButtons.emplace_back(t->GetChild(i)->gameObject());
    int missing = TotalLevels - buttons;
    for (int i = 0; i < buttons; ++i) {
        auto* button = LevelButtons[static_cast<size_t>(i)]->GetComponent<LevelSelectionButton>();
        if (!button) {
            ++missing;
            continue;
        }
        // The index starts at 0 and the count at 1: a count of 3 unlocks indexes 0, 1 and 2.
        if (i < UnlockedLevelsCount)
            button->UnlockButton();
        else
            button->LockButton();
    }
    // A group short of buttons still works with the ones it has.
    if (missing > 0) {
        Debug::LogError("SelectionSceneButtons: '" + shown->name + "' has " + std::to_string(missing) +
                        " of " + std::to_string(TotalLevels) + " level buttons missing");
    }
}

void SelectionSceneButtons::LevelDidSelected(int no) {
    sLevelNo = no;
}

void SelectionSceneButtons::NextButtonPressed() {
    PlayerPrefs::SetInt("SelectedLevel", sLevelNo);
    TULKApplication::LoadLevel("Gameplay");
}

void SelectionSceneButtons::BackButtonPress() {
    TULKApplication::LoadLevel("MainMenu");
}

void SelectionSceneButtons::StoreButtonPressed() {
    // StoreSceneHandler::StoreBackPressed reads this name to find the way back.
    PlayerPrefs::SetString("StoreBackScene", "LevelSelection");
    TULKApplication::LoadLevel("Store");
}

void SelectionSceneButtons::ProductsPurchaseButtonPressed() {
    PlayerPrefs::SetString("ProductBackScene", "MainMenu");
    TULKApplication::LoadLevel("ProductPurchase");
}

}  // namespace railsite

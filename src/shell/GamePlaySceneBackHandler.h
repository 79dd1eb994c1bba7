#pragma once
// The level's back key: opens the dialog that leaves the level for the main menu, or closes it
// when it is open.
#include "shell/ExitDialogueToggle.h"

namespace railsite {

class GamePlaySceneBackHandler final : public ExitDialogueToggle {
public:
    static void Reflect(platform::TypeBuilder<GamePlaySceneBackHandler>& b);
    // -- ads: no banner over the level, then the gameplay-start ad --
    void Start() override;
};

}  // namespace railsite

/*
 * Backs the level's exit dialog. Start slows the game to a hundredth of its speed and asks for an
 * ad; both answers first restore the speed, then no destroys the dialog's object and yes loads the
 * main menu.
 */
#include "shell/ExitButtonGameplayHandler.h"

#include "ads/AdInitializer.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/core/TypeInfo.h"
#include "progress/TULKGameplaySettings.h"
#include "shell/TULKApplication.h"

namespace railsite {

using platform::Time;

void ExitButtonGameplayHandler::Reflect(platform::TypeBuilder<ExitButtonGameplayHandler>& b) {
    b.Field("GameplayExitSceneName", &ExitButtonGameplayHandler::GameplayExitSceneName);
    b.Method("ExitGameplayNoPressed", &ExitButtonGameplayHandler::ExitGameplayNoPressed);
    b.Method("ExitGameplayYesPressed", &ExitButtonGameplayHandler::ExitGameplayYesPressed);
}

void ExitButtonGameplayHandler::Start() {
    Time::timeScale = 0.01f;
    AdInitializer::ShowGameplayExitDialogueAdd();  // -- ads --
    // Replaces any value the scene data gave this field.
    GameplayExitSceneName = TULKGameplaySettings::getMAIN_MENU_NAME();
}

void ExitButtonGameplayHandler::ExitGameplayNoPressed() {
    // The time scale is static, so destroying the dialog would not undo the 0.01 that Start set.
    Time::timeScale = 1.0f;
    platform::Destroy(gameObject());
}

void ExitButtonGameplayHandler::ExitGameplayYesPressed() {
    Time::timeScale = 1.0f;
    TULKApplication::LoadLevel(GameplayExitSceneName);
    AdInitializer::ShowBackToMainMenuScreenAdd();
}

}  // namespace railsite

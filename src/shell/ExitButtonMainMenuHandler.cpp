/*
 * Backs the dialog that asks whether to quit. Start slows the game to a hundredth of its speed and
 * asks for an ad; no restores the speed and destroys the dialog's object, yes restores it and
 * quits.
 */
#include "shell/ExitButtonMainMenuHandler.h"

#include "ads/AdInitializer.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/core/TypeInfo.h"

namespace railsite {

using platform::Time;

void ExitButtonMainMenuHandler::Reflect(platform::TypeBuilder<ExitButtonMainMenuHandler>& b) {
    b.Method("ExitGameplayNoPressed", &ExitButtonMainMenuHandler::ExitGameplayNoPressed);
    b.Method("ExitGameplayYesPressed", &ExitButtonMainMenuHandler::ExitGameplayYesPressed);
}

void ExitButtonMainMenuHandler::Start() {
    Time::timeScale = 0.01f;
    AdInitializer::ShowMainMenuExitDialogueAdd();  // -- ads --
    platform::Debug::Log("Exit Dialogue");
}

void ExitButtonMainMenuHandler::ExitGameplayNoPressed() {
    // Must be reset by hand: the slowdown is a static setting that outlives this object.
    Time::timeScale = 1.0f;
    platform::Destroy(gameObject());
}

void ExitButtonMainMenuHandler::ExitGameplayYesPressed() {
    Time::timeScale = 1.0f;
    platform::Debug::Log("Quting Application");
    platform::Application::Quit();
}

}  // namespace railsite

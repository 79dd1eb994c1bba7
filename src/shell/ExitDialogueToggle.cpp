/*
 * Makes the back key a toggle for one dialog. Update looks at ExitDialogueInstance: if it
 * resolves, that dialog is destroyed, otherwise OpenDialogue makes a new copy from the template
 * and keeps its handle.
 */
#include "shell/ExitDialogueToggle.h"

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/core/TypeInfo.h"
#include "platform/ui/FocusNavigation.h"

namespace railsite {

using platform::Debug;

void ExitDialogueToggle::Reflect(platform::TypeBuilder<ExitDialogueToggle>& b) {
    b.Field("ExitDialogue", &ExitDialogueToggle::ExitDialogue)
        .Field("ExitDialogueInstance", &ExitDialogueToggle::ExitDialogueInstance);
}

void ExitDialogueToggle::Update() {
    if (!platform::FocusNavigation::BackKeyDown()) return;
    Debug::Log("Escape Button Pressed");
    if (platform::GameObject* open = ExitDialogueInstance.Get()) {
        // This path closes the dialog without going through its buttons, so it has to restore the
        // speed itself.
        platform::Time::timeScale = 1.0f;
        platform::Destroy(open);
        Debug::Log("Destroy Exit Dialogue");
        // Without this return the same key press would go on to open a new dialog.
        return;
    }
    OpenDialogue();
}

void ExitDialogueToggle::OpenDialogue() {
    Debug::Log("Instantiating Exit Dialogue");
    if (!ExitDialogue) {
        Debug::LogError(name() + ": 'ExitDialogue' is not set; no dialog to open");
        return;
    }
    ExitDialogueInstance = platform::Instantiate(ExitDialogue.Get(), transform());
}

}  // namespace railsite

#pragma once
// The back key's exit dialog of a scene: the back key opens the dialog from its template, and
// closes it again (game speed back to normal) while it is open. The dialog appears under this
// component's object, so a handler placed on the scene's canvas shows it there.
#include "platform/core/Component.h"

namespace railsite {

class ExitDialogueToggle : public platform::Behaviour {
public:
    /// Template of the dialog (a prefab).
    platform::Ref<platform::GameObject> ExitDialogue;
    /// The open dialog, if any.
    platform::Ref<platform::GameObject> ExitDialogueInstance;

    static void Reflect(platform::TypeBuilder<ExitDialogueToggle>& b);
    void Update() override;

protected:
    ExitDialogueToggle() = default;
    /// Writes "Instantiating Exit Dialogue" and opens the dialog.
    void OpenDialogue();
};

}  // namespace railsite

#pragma once
// On the update dialog: shows the document's text; the player updates (the store page opens) or
// puts it off.
#include "platform/core/Component.h"

namespace platform {
class Text;
}

namespace railsite {

class UpdateDialogueHandler final : public platform::Behaviour {
public:
    platform::Ref<platform::Text> UpdateText;

    static void Reflect(platform::TypeBuilder<UpdateDialogueHandler>& b);
    void Start() override;
    /// The back key puts the dialog away as its first button does.
    void Update() override;
    void OnDestroy() override;
    void Done();
    void NotNowButtonPressed();
    /// Opens the application's store page, then closes.
    void UpdateButtonPress();
};

}  // namespace railsite

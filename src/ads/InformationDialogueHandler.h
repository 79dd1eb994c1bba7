#pragma once
// On the information dialog: shows the document's heading and text until the player is done.
#include "platform/core/Component.h"

namespace platform {
class Text;
}

namespace railsite {

class InformationDialogueHandler final : public platform::Behaviour {
public:
    platform::Ref<platform::Text> Text;
    platform::Ref<platform::Text> Heading;

    static void Reflect(platform::TypeBuilder<InformationDialogueHandler>& b);
    void Start() override;
    /// The back key puts the dialog away as its first button does.
    void Update() override;
    void OnDestroy() override;
    void DoneInformation();
};

}  // namespace railsite

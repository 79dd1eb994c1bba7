#pragma once
// Shows the information dialog (template InformationDialogue) when the run's decision asked for it.
#include "platform/core/Component.h"

namespace railsite {

class InformationDialogueCheck final : public platform::Behaviour {
public:
    platform::Ref<platform::GameObject> InformationDialogue;
    platform::Ref<platform::GameObject> InformationDialogueInstance;

    static void Reflect(platform::TypeBuilder<InformationDialogueCheck>& b);
    void Update() override;
};

}  // namespace railsite

#pragma once
// Shows the privacy dialog (template PrivacyDialogue) when the run's decision asked for it.
#include "platform/core/Component.h"

namespace railsite {

class PrivacyPolicyCheck final : public platform::Behaviour {
public:
    platform::Ref<platform::GameObject> PrivacyDialogue;
    platform::Ref<platform::GameObject> PrivacyDialogueInstance;

    static void Reflect(platform::TypeBuilder<PrivacyPolicyCheck>& b);
    void Update() override;
};

}  // namespace railsite

#pragma once
// Shows the update dialog (template UpdateDialogue) when the run's decision asked for it.
#include "platform/core/Component.h"

namespace railsite {

class UpdateDialogueShowTest final : public platform::Behaviour {
public:
    platform::Ref<platform::GameObject> UpdateDialogue;
    platform::Ref<platform::GameObject> UpdateDialogueInstance;

    static void Reflect(platform::TypeBuilder<UpdateDialogueShowTest>& b);
    void Update() override;
};

}  // namespace railsite

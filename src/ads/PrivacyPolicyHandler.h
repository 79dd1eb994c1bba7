#pragma once
// On the privacy dialog: shows the document's text; the player may read the policy first.
#include "platform/core/Component.h"

namespace platform {
class Text;
}

namespace railsite {

class PrivacyPolicyHandler final : public platform::Behaviour {
public:
    platform::Ref<platform::Text> Text;

    static void Reflect(platform::TypeBuilder<PrivacyPolicyHandler>& b);
    void Start() override;
    /// The back key puts the dialog away as its first button does.
    void Update() override;
    void OnDestroy() override;
    void Done();
    /// Opens the privacy policy, then closes.
    void PrivacyButtonPress();
};

}  // namespace railsite

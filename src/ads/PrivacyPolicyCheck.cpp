/*
 * Polls AdInitializer's privacy flag every frame and lets RemoteDialogue turn it into a dialog.
 * The flag is passed by reference and cleared there, so later frames do nothing until it is set
 * again.
 */
#include "ads/PrivacyPolicyCheck.h"

#include "ads/AdInitializer.h"
#include "ads/RemoteDialogue.h"
#include "platform/core/TypeInfo.h"

namespace railsite {

void PrivacyPolicyCheck::Reflect(platform::TypeBuilder<PrivacyPolicyCheck>& b) {
    b.Field("PrivacyDialogue", &PrivacyPolicyCheck::PrivacyDialogue)
        .Field("PrivacyDialogueInstance", &PrivacyPolicyCheck::PrivacyDialogueInstance);
}

void PrivacyPolicyCheck::Update() {
    RemoteDialogue::ShowWhenDue(AdInitializer::WillShowPrivacyDialogue, PrivacyDialogue,
                                PrivacyDialogueInstance);
}

}  // namespace railsite

/*
 * Fills the privacy dialog from AdInitializer and ties its lifetime to RemoteDialogue. Start
 * blocks the game's input through Opened, and OnDestroy gives it back through Gone, so neither
 * call may be dropped alone. Both buttons close the dialog; the back key takes the Done path and
 * does not open the policy.
 */
#include "ads/PrivacyPolicyHandler.h"

#include "ads/AdInitializer.h"
#include "ads/RemoteDialogue.h"
#include "platform/core/TypeInfo.h"
#include "platform/ui/Text.h"

namespace railsite {

void PrivacyPolicyHandler::Reflect(platform::TypeBuilder<PrivacyPolicyHandler>& b) {
    b.Field("Text", &PrivacyPolicyHandler::Text);
    b.Method("Done", &PrivacyPolicyHandler::Done)
        .Method("PrivacyButtonPress", &PrivacyPolicyHandler::PrivacyButtonPress);
}

void PrivacyPolicyHandler::Start() {
    RemoteDialogue::Opened(*this);
    if (Text) Text->text = AdInitializer::PrivacyDialogueText;
}

void PrivacyPolicyHandler::Done() {
    RemoteDialogue::Close(*this);
}

void PrivacyPolicyHandler::PrivacyButtonPress() {
    AdInitializer::PrivacyPolicyButtonPress();
    RemoteDialogue::Close(*this);
}

void PrivacyPolicyHandler::Update() {
    if (RemoteDialogue::BackKeyFor(*this)) Done();
}

void PrivacyPolicyHandler::OnDestroy() {
    RemoteDialogue::Gone(*this);
}

}  // namespace railsite

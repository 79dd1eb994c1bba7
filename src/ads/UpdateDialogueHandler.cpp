#include "ads/UpdateDialogueHandler.h"

#include "ads/AdInitializer.h"
#include "ads/RemoteDialogue.h"
#include "platform/core/TypeInfo.h"
#include "platform/ui/Text.h"

namespace railsite {

void UpdateDialogueHandler::Reflect(platform::TypeBuilder<UpdateDialogueHandler>& b) {
    b.Field("UpdateText", &UpdateDialogueHandler::UpdateText);
    b.Method("Done", &UpdateDialogueHandler::Done)
        .Method("NotNowButtonPressed", &UpdateDialogueHandler::NotNowButtonPressed)
        .Method("UpdateButtonPress", &UpdateDialogueHandler::UpdateButtonPress);
}

void UpdateDialogueHandler::Start() {
    if (UpdateText) UpdateText->text = AdInitializer::UpdateDialogueText;
}

void UpdateDialogueHandler::Done() {
    RemoteDialogue::Close(*this);
}

void UpdateDialogueHandler::NotNowButtonPressed() {
    RemoteDialogue::Close(*this);
}

void UpdateDialogueHandler::UpdateButtonPress() {
    AdInitializer::RateUsButtonPress();
    RemoteDialogue::Close(*this);
}

}  // namespace railsite

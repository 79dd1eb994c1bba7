/*
 * Fills the update dialog from AdInitializer and ties its lifetime to RemoteDialogue. Start
 * registers the dialog, which blocks the game's input, and OnDestroy must follow to release it.
 * Each button ends in RemoteDialogue::Close, and the back key counts as putting the update off.
 */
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
    RemoteDialogue::Opened(*this);
    if (UpdateText) UpdateText->text = AdInitializer::UpdateDialogueText;
}

void UpdateDialogueHandler::Done() {
    RemoteDialogue::Close(*this);
}

void UpdateDialogueHandler::NotNowButtonPressed() {
    RemoteDialogue::Close(*this);
}

void UpdateDialogueHandler::UpdateButtonPress() {
    // The store page is requested first; Close then destroys this dialog's object and restores the
    // time scale.
    AdInitializer::RateUsButtonPress();
    RemoteDialogue::Close(*this);
}

void UpdateDialogueHandler::Update() {
    if (RemoteDialogue::BackKeyFor(*this)) NotNowButtonPressed();
}

void UpdateDialogueHandler::OnDestroy() {
    RemoteDialogue::Gone(*this);
}

}  // namespace railsite

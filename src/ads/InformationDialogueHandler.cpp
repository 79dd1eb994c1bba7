/*
 * Fills the information dialog from AdInitializer and ties its lifetime to RemoteDialogue. Start
 * registers the dialog and OnDestroy takes it off again; the two must stay paired, because
 * registering blocks the game's input. The back key goes through DoneInformation too, so there is
 * one way to close.
 */
#include "ads/InformationDialogueHandler.h"

#include "ads/AdInitializer.h"
#include "ads/RemoteDialogue.h"
#include "platform/core/TypeInfo.h"
#include "platform/ui/Text.h"

namespace railsite {

void InformationDialogueHandler::Reflect(platform::TypeBuilder<InformationDialogueHandler>& b) {
    b.Field("Text", &InformationDialogueHandler::Text).Field("Heading", &InformationDialogueHandler::Heading);
    b.Method("DoneInformation", &InformationDialogueHandler::DoneInformation);
}

void InformationDialogueHandler::Start() {
    RemoteDialogue::Opened(*this);
    if (Text) Text->text = AdInitializer::InformationDialogueText;
    if (Heading) Heading->text = AdInitializer::InformationDialogueHeading;
}

void InformationDialogueHandler::DoneInformation() {
    RemoteDialogue::Close(*this);
}

void InformationDialogueHandler::Update() {
    if (RemoteDialogue::BackKeyFor(*this)) DoneInformation();
}

void InformationDialogueHandler::OnDestroy() {
    RemoteDialogue::Gone(*this);
}

}  // namespace railsite

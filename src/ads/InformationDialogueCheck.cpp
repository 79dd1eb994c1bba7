/*
 * Polls AdInitializer's information flag every frame and hands it to RemoteDialogue, which clears
 * it and instantiates the template. Because the flag is cleared on the way, one decision gives at
 * most one dialog.
 */
#include "ads/InformationDialogueCheck.h"

#include "ads/AdInitializer.h"
#include "ads/RemoteDialogue.h"
#include "platform/core/TypeInfo.h"

namespace railsite {

void InformationDialogueCheck::Reflect(platform::TypeBuilder<InformationDialogueCheck>& b) {
    b.Field("InformationDialogue", &InformationDialogueCheck::InformationDialogue)
        .Field("InformationDialogueInstance", &InformationDialogueCheck::InformationDialogueInstance);
}

void InformationDialogueCheck::Update() {
    RemoteDialogue::ShowWhenDue(AdInitializer::WillShowInformationDialogue, InformationDialogue,
                                InformationDialogueInstance);
}

}  // namespace railsite

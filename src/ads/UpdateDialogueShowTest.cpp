/*
 * Polls AdInitializer's update flag every frame and passes it to RemoteDialogue, which clears it
 * and instantiates the template. The instance reference is written only when a dialog is really
 * made, so it otherwise keeps its value.
 */
#include "ads/UpdateDialogueShowTest.h"

#include "ads/AdInitializer.h"
#include "ads/RemoteDialogue.h"
#include "platform/core/TypeInfo.h"

namespace railsite {

void UpdateDialogueShowTest::Reflect(platform::TypeBuilder<UpdateDialogueShowTest>& b) {
    b.Field("UpdateDialogue", &UpdateDialogueShowTest::UpdateDialogue)
        .Field("UpdateDialogueInstance", &UpdateDialogueShowTest::UpdateDialogueInstance);
}

void UpdateDialogueShowTest::Update() {
    RemoteDialogue::ShowWhenDue(AdInitializer::WillShowUpdateDialogueOnMainMenu, UpdateDialogue,
                                UpdateDialogueInstance);
}

}  // namespace railsite

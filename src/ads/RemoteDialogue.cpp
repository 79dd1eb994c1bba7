#include "ads/RemoteDialogue.h"

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace railsite {

void RemoteDialogue::ShowWhenDue(bool& due, const platform::Ref<platform::GameObject>& dialogTemplate,
                                 platform::Ref<platform::GameObject>& instance) {
    if (!due) return;
    due = false;
    if (!dialogTemplate) {
        platform::Debug::LogWarning("a remote dialog is due but its component has no dialog template");
        return;
    }
    instance = platform::Instantiate(dialogTemplate.Get());
}

void RemoteDialogue::Close(platform::Component& dialog) {
    platform::Time::timeScale = 1.0f;
    platform::Destroy(dialog.gameObject());
}

}  // namespace railsite

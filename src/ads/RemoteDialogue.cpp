/*
 * Keeps the list of open remote dialogs and the input block each of them holds. A polling
 * component calls ShowWhenDue, the new dialog's handler calls Opened, asks BackKeyFor each frame,
 * and calls Close; the destruction that follows leads to Gone.
 */
#include "ads/RemoteDialogue.h"

#include <algorithm>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/InputState.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"

namespace railsite {

namespace {

// A dialog without a Canvas on its own object counts as order 0.
int SortingOrderOf(const platform::Component& dialog) {
    const platform::Canvas* canvas = dialog.GetComponent<platform::Canvas>();
    return canvas ? canvas->sortingOrder : 0;
}

}  // namespace

void RemoteDialogue::ShowWhenDue(bool& due, const platform::Ref<platform::GameObject>& dialogTemplate,
                                 platform::Ref<platform::GameObject>& instance) {
    if (!due) return;
    // Cleared before the template check, so a missing template warns once rather than every frame.
    due = false;
    if (!dialogTemplate) {
        platform::Debug::LogWarning("a remote dialog is due but its component has no dialog template");
        return;
    }
    instance = platform::Instantiate(dialogTemplate.Get());
}

void RemoteDialogue::Opened(platform::Component& dialog) {
    open_.emplace_back(&dialog);
    platform::Engine::Get().Input().Block();
}

void RemoteDialogue::Gone(platform::Component& dialog) {
    const auto it = std::find(open_.begin(), open_.end(), platform::Ref<platform::Component>(&dialog));
    // Only a registered dialog may unblock, which keeps Block and Unblock calls in balance.
    if (it == open_.end()) return;
    open_.erase(it);
    // OnDestroy runs at the end of the frame, after every update: nothing saw the closing key.
    platform::Engine::Get().Input().Unblock();
}

bool RemoteDialogue::BackKeyFor(const platform::Component& dialog) {
    const platform::InputState& input = platform::Engine::Get().Input();
    if (!input.GetKeyDown("escape") && !input.GetKeyDown("joystick button 1")) return false;
    for (const auto& other : open_) {
        // With dialogs at orders 10 and 20, the one at 10 gets false here and the one at 20
        // answers the key.
        if (other && other.Get() != &dialog && SortingOrderOf(*other) > SortingOrderOf(dialog)) return false;
    }
    return true;
}

void RemoteDialogue::Close(platform::Component& dialog) {
    platform::Time::timeScale = 1.0f;
    platform::Destroy(dialog.gameObject());
}

void RemoteDialogue::ResetClassState() {
    open_.clear();
}

}  // namespace railsite

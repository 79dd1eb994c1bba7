#pragma once
// What the three remote dialogs share. Their polling components show a dialog once its flag is set
// (the first of them to run after the decision wins). While a dialog is up it has the player's
// attention, as the menus' own dialogs do: game input is held (the menus' back handlers stand
// still), and the back key (Escape, gamepad B) takes away the top-most dialog. Every way out gives
// the game its normal time back and removes the dialog.
#include <vector>

#include "platform/core/Component.h"

namespace railsite {

class RemoteDialogue {
public:
    /// When `due` is set: clears it and instantiates `dialogTemplate` into `instance`.
    static void ShowWhenDue(bool& due, const platform::Ref<platform::GameObject>& dialogTemplate,
                            platform::Ref<platform::GameObject>& instance);
    /// A dialog's handler starts: it holds the game's input until it goes.
    static void Opened(platform::Component& dialog);
    /// Its handler goes (OnDestroy): the input it held is given back after the frame's updates.
    static void Gone(platform::Component& dialog);
    /// The back key went down this frame and `dialog` is the top-most one open.
    static bool BackKeyFor(const platform::Component& dialog);
    /// Time scale 1, and the dialog's object goes at the end of the frame.
    static void Close(platform::Component& dialog);

    static void ResetClassState();

private:
    static inline std::vector<platform::Ref<platform::Component>> open_;
};

}  // namespace railsite

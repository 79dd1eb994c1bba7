#pragma once
// What the three remote dialogs share: their polling components show the dialog once its flag is
// set (the first of them to run after the decision wins), and every way out of a dialog gives the
// game its normal time back and takes the dialog away.
#include "platform/core/Component.h"

namespace railsite {

class RemoteDialogue {
public:
    /// When `due` is set: clears it and instantiates `dialogTemplate` into `instance`.
    static void ShowWhenDue(bool& due, const platform::Ref<platform::GameObject>& dialogTemplate,
                            platform::Ref<platform::GameObject>& instance);
    /// Time scale 1, and the dialog's object goes at the end of the frame.
    static void Close(platform::Component& dialog);
};

}  // namespace railsite

#pragma once
// One level button of level selection: locked (not usable, lock overlay shown) or unlocked.
#include "platform/core/Component.h"

namespace platform {
class Text;
}

namespace railsite {

class LevelSelectionButton final : public platform::Behaviour {
public:
    /// The lock overlay.
    platform::Ref<platform::GameObject> Lock;
    /// A label of the button; the code does not use it.
    platform::Ref<platform::Text> t;

    static void Reflect(platform::TypeBuilder<LevelSelectionButton>& b);
    void LockButton();
    void UnlockButton();

private:
    void SetUsable(bool usable);
};

}  // namespace railsite

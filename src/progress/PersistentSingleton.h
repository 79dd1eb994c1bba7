#pragma once
// Keeps exactly one instance alive across scene loads: a copy in a later scene removes its own
// object, and Instance makes one on demand when no scene has any.
#include "platform/core/Component.h"

namespace railsite {

class PersistentSingleton final : public platform::Behaviour {
public:
    static inline platform::Ref<PersistentSingleton> instance;

    /// The registered one; found in the loaded scenes, or made on an empty object, when none is.
    static PersistentSingleton* Instance();
    static void ResetClassState();

    // Runs before any other start-up code of the object, as its registration must.
    void Awake() override;
};

}  // namespace railsite

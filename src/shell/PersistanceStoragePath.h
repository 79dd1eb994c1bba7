#pragma once
// Shows where the player's files live (for a tester looking at the scene); nothing reads it.
#include <string>

#include "platform/core/Component.h"

namespace railsite {

class PersistanceStoragePath final : public platform::Behaviour {
public:
    std::string PPath;

    static void Reflect(platform::TypeBuilder<PersistanceStoragePath>& b);
    void Start() override;
};

}  // namespace railsite

#pragma once
// On a level's scenery root: the shared machines and props that this level does without, hidden
// as soon as the level's scenery is shown, so the site holds only what the task needs.
#include <vector>

#include "platform/core/Component.h"

namespace railsite {

class LevelProps final : public platform::Behaviour {
public:
    std::vector<platform::Ref<platform::GameObject>> unused;

    static void Reflect(platform::TypeBuilder<LevelProps>& b);
    void OnEnable() override;
};

}  // namespace railsite

#pragma once
// A label that reads the level being played when its scene starts: the prefix, then the stored
// "SelectedLevel" exactly as stored (it counts from 0).
#include <string>

#include "platform/core/Component.h"

namespace platform {
class Text;
}

namespace railsite {

class RefreshLevelNoOnStart final : public platform::Behaviour {
public:
    std::string LevelPrefix = "Level ";
    /// The text label of its own object, found when it starts.
    platform::Ref<platform::Text> Label;

    static void Reflect(platform::TypeBuilder<RefreshLevelNoOnStart>& b);
    void Start() override;
};

}  // namespace railsite

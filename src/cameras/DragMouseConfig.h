#pragma once
// A vehicle's settings for the orbit camera, and its ground-pass count: the level's completion
// trigger arms `checkGrounds`, and the next frame reports the task done to the level controller.
#include "platform/core/Component.h"

namespace railsite {

class DragMouseConfig final : public platform::Behaviour {
public:
    /// Orbit distance in world units while this vehicle is the orbit camera's target.
    float Distance = 5.0f;
    bool checkGrounds = false;
    /// Ground spots this vehicle has entered; never reset.
    int groundCount = 0;

    static void Reflect(platform::TypeBuilder<DragMouseConfig>& b);
    void Update() override;
    void SetDistance();
};

}  // namespace railsite

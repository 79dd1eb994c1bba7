#pragma once
// On the worker on foot: a forward ray every physics step decides which of the pick and drop
// buttons shows, and carries out the pick or drop the controller's buttons requested.
#include "platform/core/Component.h"

namespace railsite {

class RayCharacter final : public platform::Behaviour {
public:
    using ObjectRef = platform::Ref<platform::GameObject>;

    ObjectRef PickButton;
    ObjectRef DropButton;
    /// A carried bomb rides here, as its child.
    ObjectRef Hand;
    /// The bomb being carried; none while the hands are empty.
    ObjectRef currentMarker;
    /// The last bomb the ray hit while the hands were empty.
    ObjectRef bomb;
    /// The last free big rock the ray hit while carrying.
    ObjectRef bigRock;

    /// Metres the worker can reach.
    static constexpr float kReach = 5.0f;

    static void Reflect(platform::TypeBuilder<RayCharacter>& b);
    void FixedUpdate() override;

private:
    void PickUp(platform::GameObject& hit);
    void PutDown(platform::GameObject& hit);

    // The request was already pending in an earlier step and found nothing to act on there.
    bool pickHeld_ = false;
    bool dropHeld_ = false;
};

}  // namespace railsite

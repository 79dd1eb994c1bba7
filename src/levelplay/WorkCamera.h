#pragma once
// The camera of the tool modes: while a tool panel is up and the follow camera is the view, it
// frames the machine, its tool and the task's target from above and to the side, so that a raised
// arm or a swinging load never fills the screen. It eases into and out of the follow camera's view
// and leaves the follow and orbit cameras' own behaviour as it is (it only places the camera after
// the follow camera has, and only in tool modes).
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Maths.h"

namespace platform {
class FollowCamera;
}

namespace railsite {

class TargetMarker;

class WorkCamera final : public platform::Behaviour {
public:
    /// Tool mode is on while one of these panels is shown.
    std::vector<platform::Ref<platform::GameObject>> toolPanels;
    /// The machines' tools; those shown on the followed machine are framed.
    std::vector<platform::Ref<platform::GameObject>> tools;
    /// Where the task's target comes from (framed when within `targetReach` of the machine).
    platform::Ref<TargetMarker> marker;
    /// Metres.
    float targetReach = 25.0f;
    /// Degrees below the horizon the camera looks, and degrees it stands off to the side of the line
    /// from the machine to the work.
    float pitch = 38.0f;
    float sideAngle = 28.0f;
    /// Metres from the framed centre.
    float minDistance = 10.0f;
    float maxDistance = 32.0f;
    /// Share of the view the framed points may fill (1 fills it), e.g. 0.75.
    float fill = 0.72f;
    /// How quickly the view catches up (1/seconds).
    float damping = 3.0f;

    /// True while the work view is on.
    bool Active() const { return active_; }

    static void Reflect(platform::TypeBuilder<WorkCamera>& b);
    void LateUpdate() override;

private:
    bool InToolMode() const;
    void Frame(const platform::Transform& machine, float dt);

    bool active_ = false;
    platform::Vector3 centre_{0.0f};
    float heading_ = 0.0f;
    float distance_ = 0.0f;
    float pitch_ = 0.0f;
};

}  // namespace railsite

#pragma once
// Marks the current task's target: a pulsing ring on the ground around it with an arrow bobbing
// over it, and, while it is out of view, a badge at the screen's edge pointing towards it. The
// target follows the task and what the player holds: the next rock, the nearest mine or free big
// rock, the gravel heap or the dumper's bed, the next spot, the area or the finish.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Maths.h"

namespace platform {
class Camera;
class Text;
class Transform;
}  // namespace platform

namespace railsite {

class GameplayScreensHandler;

class TargetMarker final : public platform::Behaviour {
public:
    /// The world marker (moved onto the target) and its two parts.
    platform::Ref<platform::GameObject> marker;
    platform::Ref<platform::Transform> ring;
    platform::Ref<platform::Transform> pointer;
    /// The edge badge (a UI object anchored at the canvas's bottom-left corner) and its arrow glyph.
    platform::Ref<platform::GameObject> edgeArrow;
    platform::Ref<platform::Text> edgeGlyph;
    /// Targets the controller does not know of: the gravel heap and the dumper's bed of the gravel
    /// level, and the finish volume of each level by index (unset where a level has none).
    platform::Ref<platform::GameObject> gravelHeap;
    platform::Ref<platform::GameObject> dumperBed;
    std::vector<platform::Ref<platform::GameObject>> finishes;
    /// Reference pixels between the edge badge and the screen's edge.
    float edgeInset = 70.0f;

    /// What the current task is about now, or null (no level, a screen is up, nothing left).
    platform::GameObject* CurrentTarget() const;

    static void Reflect(platform::TypeBuilder<TargetMarker>& b);
    void LateUpdate() override;

private:
    platform::GameObject* Finish(int level) const;
    void PlaceEdgeArrow(const platform::Vector3& aim);
    platform::Ref<platform::Camera> camera_;
};

}  // namespace railsite

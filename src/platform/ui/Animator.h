#pragma once
// A small state machine of named bool parameters. Each AnimatorState on the same object offsets the
// object's local pose (position, rotation, scale) and eases the offset in while its parameter has
// the state's value, and out again when it changes: enough for hint animations such as "look left".
#include <map>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Maths.h"

namespace platform {

class Animator final : public Behaviour {
public:
    /// Playback rate, 1 normal.
    float speed = 1.0f;
    /// Runs on real time, so it keeps moving while the game is paused (time scale 0).
    bool unscaledTime = false;

    static void Reflect(TypeBuilder<Animator>& b);
    void Update() override;
    void OnDisable() override;

    void SetBool(const std::string& name, bool value);
    /// False for a parameter never set.
    bool GetBool(const std::string& name) const;

private:
    std::map<std::string, bool> bools_;
    Vector3 basePosition_{0, 0, 0};
    Quaternion baseRotation_{1, 0, 0, 0};
    Vector3 baseScale_{1, 1, 1};
    bool animating_ = false;  // a state's weight is above 0: the pose is ours
};

}  // namespace platform

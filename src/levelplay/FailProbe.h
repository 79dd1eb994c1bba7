#pragma once
// On a machine (or the worker): notices when it has tipped over, or left the work site, and raises
// its onFail event, which the scene wires to the level play controller's LevelDidFailedNonStatic.
// The limits are scene data; while one of the `quietWhile` objects is shown (a result or pause
// screen) nothing is judged.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Maths.h"

namespace platform {
class Text;
}

namespace railsite {

class FailProbe final : public platform::Behaviour {
public:
    platform::SceneEvent onFail;
    /// Where the reason is written for the fail screen (optional).
    platform::Ref<platform::Text> reasonText;
    /// Degrees from upright past which the machine counts as tipping, e.g. 60.
    float maxTilt = 60.0f;
    /// Seconds it must stay tipped before the level fails (a wobble is not a fall), e.g. 1.5.
    float tiltSeconds = 1.5f;
    /// The work site on the ground plane, metres: x and z between these corners.
    platform::Vector2 siteMin{-90.0f, -80.0f};
    platform::Vector2 siteMax{90.0f, 80.0f};
    /// Metres: below this the machine has fallen off the world.
    float lowestY = -5.0f;
    std::vector<platform::Ref<platform::GameObject>> quietWhile;
    std::string tipMessage = "The machine tipped over.";
    std::string leaveMessage = "The machine left the work site.";

    static void Reflect(platform::TypeBuilder<FailProbe>& b);
    void FixedUpdate() override;

private:
    void Fail(const std::string& reason);
    float tipped_ = 0.0f;
    bool failed_ = false;
};

}  // namespace railsite

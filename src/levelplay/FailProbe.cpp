/*
 * Tests on every fixed step whether the machine has left the site box, sunk too low or stayed
 * tilted too long, in that order. The first verdict sets failed_, writes its message to the
 * optional text and raises onFail, so the event comes once. A shown quietWhile object suspends the
 * tests and restarts the tilt timer.
 */
#include "levelplay/FailProbe.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeInfo.h"
#include "platform/ui/Text.h"

namespace railsite {

void FailProbe::Reflect(platform::TypeBuilder<FailProbe>& b) {
    b.Field("onFail", &FailProbe::onFail)
        .Field("reasonText", &FailProbe::reasonText)
        .Field("maxTilt", &FailProbe::maxTilt)
        .Field("tiltSeconds", &FailProbe::tiltSeconds)
        .Field("siteMin", &FailProbe::siteMin)
        .Field("siteMax", &FailProbe::siteMax)
        .Field("lowestY", &FailProbe::lowestY)
        .Field("quietWhile", &FailProbe::quietWhile)
        .Field("tipMessage", &FailProbe::tipMessage)
        .Field("leaveMessage", &FailProbe::leaveMessage);
}

void FailProbe::FixedUpdate() {
    if (failed_) return;
    const bool quiet = std::any_of(quietWhile.begin(), quietWhile.end(), [](const auto& screen) {
        return screen && screen->activeInHierarchy();
    });
    if (quiet) {
        tipped_ = 0.0f;
        return;
    }
    const platform::Transform* t = transform();
    const platform::Vector3 p = t->position();
    if (p.x < siteMin.x || p.x > siteMax.x || p.z < siteMin.y || p.z > siteMax.y || p.y < lowestY) {
        Fail(leaveMessage);
        return;
    }
    // The y of the unit up vector is the cosine of the lean: 1 gives 0 degrees, 0 gives 90. The
    // clamp keeps a rounded 1.0000001 from turning acos into NaN.
    const float tilt = std::acos(std::clamp(t->up().y, -1.0f, 1.0f)) * platform::Mathf::Rad2Deg;
    tipped_ = tilt > maxTilt ? tipped_ + platform::Time::fixedDeltaTime : 0.0f;
    if (tipped_ >= tiltSeconds) Fail(tipMessage);
}

void FailProbe::Fail(const std::string& reason) {
    failed_ = true;
    if (platform::Text* text = reasonText.Get()) text->text = reason;
    onFail.Invoke();
}

}  // namespace railsite

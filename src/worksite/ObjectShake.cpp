/*
 * Shakes an object by random offsets around a stored pose. Shake() stores the pose and sets the
 * starting intensity; Update() then builds each frame's pose from the stored one, not from the
 * last frame's, so the offsets do not add up. The intensity falls by shake_decay a frame until it
 * is no longer above 0.
 */
#include "worksite/ObjectShake.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeInfo.h"

namespace railsite {

using platform::Quaternion;
using platform::Random;

void ObjectShake::Reflect(platform::TypeBuilder<ObjectShake>& b) {
    b.Field("originPosition", &ObjectShake::originPosition)
        .Field("originRotation", &ObjectShake::originRotation)
        .Field("shake_decay", &ObjectShake::shake_decay)
        .Field("shake_intensity", &ObjectShake::shake_intensity)
        .Field("temp_shake_intensity", &ObjectShake::temp_shake_intensity)
        .Field("life", &ObjectShake::life);
    b.Method("Shake", &ObjectShake::Shake);
}

void ObjectShake::Shake() {
    originPosition = transform()->position();
    originRotation = transform()->rotation();
    temp_shake_intensity = shake_intensity;
}

void ObjectShake::Update() {
    if (temp_shake_intensity > 0.0f) {
        const float t = temp_shake_intensity;
        transform()->SetPosition(originPosition + Random::insideUnitSphere() * t);
        // Separate statements fix the order of the draws: x, y, z, then w.
        const float rx = Random::Range(-t, t);
        const float ry = Random::Range(-t, t);
        const float rz = Random::Range(-t, t);
        const float rw = Random::Range(-t, t);
        Quaternion q;
        // At the starting intensity of 0.3 each component moves by at most 0.3 * 0.2 = 0.06; the
        // sum is not brought back to unit length here.
        q.x = originRotation.x + rx * 0.2f;
        q.y = originRotation.y + ry * 0.2f;
        q.z = originRotation.z + rz * 0.2f;
        q.w = originRotation.w + rw * 0.2f;
        transform()->SetRotation(q);
        temp_shake_intensity -= shake_decay;
    }
    // Outside the shaking branch, so a rock with no life left is hidden even when it is not
    // shaking.
    if (life == 0 && gameObject()->activeSelf()) gameObject()->SetActive(false);
}

}  // namespace railsite

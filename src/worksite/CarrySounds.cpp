#include "worksite/CarrySounds.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeInfo.h"

namespace railsite {

void CarrySounds::Reflect(platform::TypeBuilder<CarrySounds>& b) {
    b.Field("source", &CarrySounds::source).Field("pickUpClip", &CarrySounds::pickUpClip).Field("dropClip", &CarrySounds::dropClip);
}

int CarrySounds::Carried() const {
    // A laid load is hidden at once and taken away a little later: only shown loads count.
    int n = 0;
    for (int i = 0; i < transform()->childCount(); ++i)
        if (transform()->GetChild(i)->gameObject()->activeSelf()) ++n;
    return n;
}

void CarrySounds::Start() {
    carried_ = Carried();
}

void CarrySounds::Update() {
    const int now = Carried();
    if (now != carried_) {
        if (platform::AudioSource* s = source.Get()) {
            s->clip = now > carried_ ? pickUpClip : dropClip;
            s->Play();
        }
    }
    carried_ = now;
}

}  // namespace railsite

#pragma once
// A click mask for a button of irregular shape: clicks on pixels of its image that are less than
// half opaque pass through to what lies behind.
#include "platform/core/Component.h"

namespace platform {
class Image;
}

namespace railsite {

class ImageAlphaHitThreshold final : public platform::Behaviour {
public:
    /// The image of its own object, found when it starts.
    platform::Ref<platform::Image> theButton;
    /// Kept for the scene data; the threshold set is always 0.5.
    float MinimumThreshold = 0.0f;

    static void Reflect(platform::TypeBuilder<ImageAlphaHitThreshold>& b);
    void Start() override;
};

}  // namespace railsite

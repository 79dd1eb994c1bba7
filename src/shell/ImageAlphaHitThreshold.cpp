/*
 * Start looks up the Image on its own object, replacing any handle from the scene data, and sets
 * its threshold; without an Image nothing is set.
 */
#include "shell/ImageAlphaHitThreshold.h"

#include "platform/core/TypeInfo.h"
#include "platform/ui/Image.h"

namespace railsite {

void ImageAlphaHitThreshold::Reflect(platform::TypeBuilder<ImageAlphaHitThreshold>& b) {
    b.Field("theButton", &ImageAlphaHitThreshold::theButton)
        .Field("MinimumThreshold", &ImageAlphaHitThreshold::MinimumThreshold);
}

void ImageAlphaHitThreshold::Start() {
    theButton = GetComponent<platform::Image>();
    if (platform::Image* image = theButton.Get()) image->alphaHitTestMinimumThreshold = 0.5f;
}

}  // namespace railsite

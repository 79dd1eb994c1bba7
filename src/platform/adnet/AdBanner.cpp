/*
 * Labels a banner strip and pins it to the top edge of its parent, either stretched over the full
 * width or as a corner box.
 */
#include "platform/adnet/AdBanner.h"

#include "platform/core/TypeInfo.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace platform {

namespace {
// Reference pixels of the 1280 x 720 canvas, as a phone's 320 x 50 dp banner.
constexpr float kStripHeight = 50.0f;
constexpr float kCornerWidth = 320.0f;
}  // namespace

void AdBanner::Reflect(TypeBuilder<AdBanner>& b) {
    b.Field("strip", &AdBanner::strip).Field("label", &AdBanner::label);
}

void AdBanner::Configure(const std::string& network, AdBannerPlacement placement) {
    if (label) label->text = network + " - test ad";
    if (!strip) return;
    const bool full = placement == AdBannerPlacement::TopFullWidth;
    strip->anchorMin = Vector2(0.0f, 1.0f);
    strip->anchorMax = Vector2(full ? 1.0f : 0.0f, 1.0f);
    strip->pivot = Vector2(full ? 0.5f : 0.0f, 1.0f);
    strip->anchoredPosition = Vector2(0.0f, 0.0f);
    // With the anchors at 0 and 1 the width is counted from the parent's own, so 0 fills it; with
    // both at 0 it is the plain 320.
    strip->sizeDelta = Vector2(full ? 0.0f : kCornerWidth, kStripHeight);
}

}  // namespace platform

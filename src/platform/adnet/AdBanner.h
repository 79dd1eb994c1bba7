#pragma once
// A banner ad (prefab "AdBanner"): a strip at the top of the screen with the network's name and
// "test ad", above the game's canvases and below a full-screen ad. Being a test ad it opens
// nothing, so taps go through it: the menus' top controls (a header's back button) stay usable.
#include <string>

#include "platform/core/Component.h"

namespace platform {

class RectTransform;
class Text;

/// Where a banner sits: across the whole top edge (a full-width "smart" banner), or a standard
/// 320 x 50 banner in the top-left corner.
enum class AdBannerPlacement { TopFullWidth, TopLeft };

class AdBanner final : public Behaviour {
public:
    /// The strip's rectangle, placed by Configure.
    Ref<RectTransform> strip;
    Ref<Text> label;

    static void Reflect(TypeBuilder<AdBanner>& b);

    /// Names the banner after `network` and places its strip.
    void Configure(const std::string& network, AdBannerPlacement placement);
};

}  // namespace platform

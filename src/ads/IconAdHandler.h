#pragma once
// On the icon ad object: cycles through the settings document's icon ads, each downloaded when its
// turn comes and shown for DelayPerAd seconds; pressing the icon opens its store page.
#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"

namespace platform {
class Image;
}

namespace railsite {

class IconAdHandler final : public platform::Behaviour {
public:
    /// The image that shows the icon.
    platform::Ref<platform::Image> icon;
    /// The next icon to load.
    int currentindex = 0;
    /// Seconds of game time each icon stays, from the settings document when the icon starts.
    float DelayPerAd = 5.0f;
    /// The icon now shown; -1 before the first one arrives.
    int currentshowingiconindex = -1;

    /// Pictures wider or taller than this many pixels are not shown (a server's mistake, or worse).
    static constexpr int kMaxIconSide = 1024;

    static void Reflect(platform::TypeBuilder<IconAdHandler>& b);
    void Start() override;
    /// The icon's button: opens the store page of the icon shown.
    void IconAdDidPressed();

private:
    platform::Coroutine Cycle();
};

}  // namespace railsite

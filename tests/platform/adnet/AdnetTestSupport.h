#pragma once
// The ad network tests' tuning: networks that fill every load after one second, with short ads,
// so that a test can say exactly when something happens.
#include <functional>
#include <string>
#include <vector>

#include "platform/adnet/AdNetworkSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeInfo.h"
#include "platform/ui/RectTransform.h"

namespace railsite::test {

/// Every network fills every load after `loadSeconds`; still ads close after 2 s, videos last 5 s
/// (rewarded 6 s) and offer to skip after 2 s. `edit` changes the profiles further.
inline void TuneAdNetworks(float loadSeconds = 1.0f,
                           const std::function<void(platform::AdNetworkProfile&)>& edit = {}) {
    std::vector<platform::AdNetworkProfile> profiles = platform::AdNetworkProfile::Defaults();
    for (auto& p : profiles) {
        p.fillRate = p.bannerFillRate = 1.0f;
        p.loadSecondsMin = p.loadSecondsMax = loadSeconds;
        p.closeAfterSeconds = 2.0f;
        p.skipAfterSeconds = 2.0f;
        p.rewardedVideoSeconds = 6.0f;
        if (p.videoSeconds > 0.0f) p.videoSeconds = 5.0f;
        if (edit) edit(p);
    }
    platform::AdNetworkSystem::Current()->UseProfiles(std::move(profiles));
}

/// The full-screen ad's object at `child` ("" for the overlay itself), or null while not shown.
inline platform::GameObject* Overlay(const std::string& child = "") {
    return platform::GameObject::Find(child.empty() ? "/AdOverlay" : "/AdOverlay/" + child);
}

/// Screen-pixel centre of a UI object.
inline platform::Vector2 CentreOf(const platform::GameObject& go) {
    const platform::ScreenRect r = go.GetComponent<platform::RectTransform>()->GetScreenRect();
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

/// Receives the AppLovin SDK's event messages.
class AdEventReceiver final : public platform::Behaviour {
public:
    std::vector<std::string> events;
    static void Reflect(platform::TypeBuilder<AdEventReceiver>& b) {
        b.Method("onAppLovinEventReceived", &AdEventReceiver::OnEvent);
    }
    void OnEvent(std::string event) { events.push_back(std::move(event)); }
};

}  // namespace railsite::test

/*
 * Keeps one interstitial slot and one banner in the file-wide g; each slot goes from Empty to
 * Loading, then to Loaded or, after a failed load, back to Empty. PreloadInterstitial and ShowAd
 * load through LoadOne, whose result returns to InterstitialLoaded or BannerLoaded, which update
 * the slot and message the receiver object. Showing uses up an interstitial, while the banner
 * stays loaded and HideAd only hides it. InitializeSdk must have run with a key before a load can
 * succeed.
 */
#include "platform/adnet/AppLovin.h"

#include "platform/adnet/AdNetworkSystem.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"

namespace platform {

namespace {

constexpr const char* kNetwork = "AppLovin";

enum class Slot { Empty, Loading, Loaded };

struct State {
    std::string sdkKey;
    bool started = false;
    // A shown interstitial leaves the slot at once, so the next one can load while it is up.
    Slot interstitial = Slot::Empty;
    // Lets the close callback ignore an overlay that outlasts ResetClassState.
    bool interstitialOnScreen = false;
    Slot banner = Slot::Empty;  // on screen while Loaded and wanted
    bool bannerWanted = false;
    AdBannerPlacement placement = AdBannerPlacement::TopLeft;
    Ref<GameObject> strip;
    std::string receiver;
};
State g;

void Send(const std::string& message) {
    if (g.receiver.empty()) return;
    // Looked up by name for each event, so the receiver may be created or replaced between two of
    // them.
    if (GameObject* go = GameObject::Find(g.receiver)) go->SendMessage("onAppLovinEventReceived", message);
}

void ApplyBanner() {
    if (g.strip) g.strip->SetActive(g.banner == Slot::Loaded && g.bannerWanted);
}

/// Runs `done(filled)` after a load (or, with the SDK off, a failure on the next frame).
void LoadOne(float fillRate, void (*done)(bool)) {
    // Without a system `done` is never called and a slot set to Loading would stay there, so both
    // callers check Current() before they change the slot.
    AdNetworkSystem* system = AdNetworkSystem::Current();
    if (!system) return;
    if (!g.started) {
        system->Post([done] { done(false); });
        return;
    }
    system->Load(kNetwork, fillRate, done);
}

void InterstitialLoaded(bool filled) {
    // Only a slot that is still Loading takes a result; one that arrives after ResetClassState has
    // emptied the slot is dropped.
    if (g.interstitial != Slot::Loading) return;
    g.interstitial = filled ? Slot::Loaded : Slot::Empty;
    Send(filled ? "INTERLOADED" : "INTERLOADFAILED");
}

void BannerLoaded(bool filled) {
    if (g.banner != Slot::Loading) return;
    g.banner = filled ? Slot::Loaded : Slot::Empty;
    ApplyBanner();
    Send(filled ? "BANNERLOADED" : "LOADBANNERFAILED");
}

}  // namespace

void AppLovin::SetSdkKey(const std::string& key) {
    g.sdkKey = key;
}

void AppLovin::InitializeSdk() {
    if (g.sdkKey.empty()) {
        Debug::LogError("AppLovin: no SDK key; the SDK stays off and loads nothing");
        return;
    }
    // The key is checked only here, so a later SetSdkKey does not stop an SDK that has started.
    g.started = true;
}

void AppLovin::PreloadInterstitial() {
    AdNetworkSystem* system = AdNetworkSystem::Current();
    if (!system || g.interstitial != Slot::Empty) return;
    g.interstitial = Slot::Loading;
    LoadOne(system->Profile(kNetwork).fillRate, &InterstitialLoaded);
}

bool AppLovin::HasPreloadedInterstitial() {
    return g.interstitial == Slot::Loaded;
}

void AppLovin::ShowInterstitial() {
    AdNetworkSystem* system = AdNetworkSystem::Current();
    if (!system || g.interstitial != Slot::Loaded) {
        Debug::LogWarning("AppLovin: no interstitial is loaded; nothing shown");
        return;
    }
    const bool shown = system->OpenOverlay(system->OverlayFor(kNetwork), [](AdOverlayResult) {
        if (!g.interstitialOnScreen) return;
        g.interstitialOnScreen = false;
        Send("INTERCLOSED");
    });
    if (!shown) return;
    // Reached only when the overlay opened; otherwise the ad stays loaded for another try.
    g.interstitial = Slot::Empty;
    g.interstitialOnScreen = true;
    system->Post([] { Send("INTERSHOWN"); });
}

void AppLovin::SetAdPosition(AdBannerPlacement placement) {
    g.placement = placement;
    if (g.strip) {
        // Moves a strip that already exists; before the first ShowAd the placement is only stored
        // and CreateBanner gets it later.
        if (auto* banner = g.strip->GetComponent<AdBanner>()) banner->Configure(kNetwork, placement);
    }
}

void AppLovin::ShowAd() {
    AdNetworkSystem* system = AdNetworkSystem::Current();
    if (!system) return;
    g.bannerWanted = true;
    if (!g.strip) g.strip = system->CreateBanner(kNetwork, g.placement);
    // Empty means never loaded or failed. After a failed first load the next ShowAd starts
    // another, while a call made during Loading starts none and the banner appears when
    // BannerLoaded runs.
    if (g.banner == Slot::Empty) {
        g.banner = Slot::Loading;
        LoadOne(system->Profile(kNetwork).bannerFillRate, &BannerLoaded);
    }
    ApplyBanner();
}

void AppLovin::HideAd() {
    // The slot is left alone: a load under way still finishes, and a later ShowAd can show the
    // loaded banner without a new load.
    g.bannerWanted = false;
    ApplyBanner();
}

bool AppLovin::IsBannerOnScreen() {
    return g.strip && g.strip->activeSelf();
}

void AppLovin::SetEventReceiver(const std::string& objectName) {
    g.receiver = objectName;
}

void AppLovin::ResetClassState() {
    g = State{};
}

}  // namespace platform

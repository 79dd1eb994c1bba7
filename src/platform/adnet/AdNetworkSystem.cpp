// Sections: set-up | clock and events | the full-screen ad | banners.
#include "platform/adnet/AdNetworkSystem.h"

#include <algorithm>

#include "platform/audio/AudioDevice.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/InputState.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Time.h"

namespace platform {

namespace {

// The top of a stack of systems linked through previous_: the constructor pushes itself here, and
// the destructor pops itself only if it is still on top.
AdNetworkSystem* g_current = nullptr;

constexpr const char* kMasterVolume = "MasterVolume";

/// A stable 64-bit mix of the run's seed and a network's name (FNV-1a, then splitmix64), so each
/// network draws its own sequence and adding a network changes no other's.
uint64_t SeedFor(uint64_t runSeed, std::string_view network) {
    uint64_t h = 1469598103934665603ULL;
    // Bytes are read as unsigned so that a character above 127 changes only the low eight bits
    // here, whatever the sign of char on the platform.
    for (unsigned char c : network) {
        h ^= c;
        h *= 1099511628211ULL;
    }
    uint64_t z = runSeed ^ h;
    z += 0x9e3779b97f4a7c15ULL;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

/// A uniform draw in [0, 1).
double Uniform(std::mt19937_64& g) {
    return std::generate_canonical<double, 53>(g);
}

GameObject* InstantiatePrefab(const char* name) {
    std::string error;
    const GameObject* prefab = SceneLoader::GetPrefab(name, error);
    if (!prefab) {
        Debug::LogError("ad networks: " + error);
        return nullptr;
    }
    GameObject* go = Instantiate(prefab);
    // Ads and banners must survive a scene change: the game stays held until the overlay reports
    // its end, and a banner's owner keeps using its strip.
    DontDestroyOnLoad(go);
    return go;
}

}  // namespace

// ---- set-up --------------------------------------------------------------------------------

AdNetworkSystem::AdNetworkSystem(const std::string& profilesPath) {
    const std::string path =
        profilesPath.empty() ? Application::dataPath + "/resources/AdNetworks.json" : profilesPath;
    std::string error;
    std::vector<AdNetworkProfile> profiles;
    if (!AdNetworkProfile::LoadFile(path, profiles, error))
        Debug::LogError(error + "; the networks use their built-in behaviour");
    // After a failed load the list is still empty, which UseProfiles turns into the built-in
    // profiles, so both outcomes share this path.
    UseProfiles(std::move(profiles));
    previous_ = g_current;
    g_current = this;
}

// Replaces profiles_ and generators_ together, because GeneratorOf pairs them by index. References
// obtained earlier from Profile or GeneratorOf do not survive this call.
void AdNetworkSystem::UseProfiles(std::vector<AdNetworkProfile> profiles) {
    profiles_ = std::move(profiles);
    // The list is never left empty, which is what lets GeneratorOf fall back to front().
    if (profiles_.empty()) profiles_ = AdNetworkProfile::Defaults();
    generators_.clear();
    const uint64_t seed = Random::Seed();
    for (const auto& p : profiles_) generators_.emplace_back(SeedFor(seed, p.name));
}

AdNetworkSystem::~AdNetworkSystem() {
    // With an ad still up, pause, input block and mute would otherwise outlast the system that set
    // them.
    if (holding_) HoldGame(false);
    if (g_current == this) g_current = previous_;
}

AdNetworkSystem* AdNetworkSystem::Current() {
    return g_current;
}

const AdNetworkProfile& AdNetworkSystem::Profile(std::string_view network) const {
    for (const auto& p : profiles_) {
        if (p.name == network) return p;
    }
    // A static copy, so the returned reference stays valid even after UseProfiles replaces the
    // list.
    static const AdNetworkProfile fallback = AdNetworkProfile::Defaults().front();
    return fallback;
}

std::mt19937_64& AdNetworkSystem::GeneratorOf(std::string_view network) {
    for (size_t i = 0; i < profiles_.size(); ++i) {
        if (profiles_[i].name == network) return generators_[i];
    }
    // An unknown network draws from the first profile's generator, so its loads also advance that
    // network's sequence.
    return generators_.front();
}

// ---- clock and events ----------------------------------------------------------------------

void AdNetworkSystem::Load(std::string_view network, float fillRate, std::function<void(bool)> done) {
    // With load times of 1.5 to 4 s and a first draw of 0.4, the answer comes after 1.5 + 2.5 *
    // 0.4 = 2.5 s. The second draw decides the fill: 0.7 fills at a rate of 0.8, 0.85 does not.
    const AdNetworkProfile& p = Profile(network);
    std::mt19937_64& g = GeneratorOf(network);
    // Both draws happen now, in call order, so that a run with the same seed and input repeats.
    const double seconds = p.loadSecondsMin + (p.loadSecondsMax - p.loadSecondsMin) * Uniform(g);
    const bool filled = Uniform(g) < fillRate;
    After(static_cast<float>(seconds), [done = std::move(done), filled] { done(filled); });
}

void AdNetworkSystem::Post(std::function<void()> event) {
    After(0.0f, std::move(event));
}

void AdNetworkSystem::After(float seconds, std::function<void()> event) {
    // A negative delay counts as zero, so nothing is due before the present. The rising seq
    // records the order of calls for events that share a due time.
    timers_.push_back({now_ + std::max(seconds, 0.0f), ++seq_, std::move(event)});
}

void AdNetworkSystem::AfterInput() {
    // Unscaled time keeps loads and retries running while an open ad has the game paused.
    now_ += Time::unscaledDeltaTime;
    // Only what was due when the frame began: events posted by these events wait a frame.
    std::vector<Timer> due;
    // Due timers are moved out before any runs, since an event may call After or Post, and growing
    // timers_ would invalidate this iterator.
    for (auto it = timers_.begin(); it != timers_.end();) {
        // The small tolerance absorbs rounding in the summed frame times, so a timer is not held
        // back a frame by it.
        if (it->due <= now_ + 1e-9) {
            due.push_back(std::move(*it));
            it = timers_.erase(it);
        } else {
            ++it;
        }
    }
    // A long frame can make several timers due at once. One due at 1.5 s runs before one due at
    // 2.0 s even if it was added later; equal times run in the order they were added.
    std::sort(due.begin(), due.end(),
              [](const Timer& a, const Timer& b) { return a.due != b.due ? a.due < b.due : a.seq < b.seq; });
    for (auto& t : due) t.event();
}

void AdNetworkSystem::EndOfFrame() {
    if (releasePending_ && !overlayOpen_) {
        releasePending_ = false;
        HoldGame(false);
    }
}

// ---- the full-screen ad --------------------------------------------------------------------

void AdNetworkSystem::HoldGame(bool hold) {
    // Repeated calls must do nothing: a second hold would save the muted level as the one to
    // restore, and would block the input twice for one unblock.
    if (holding_ == hold) return;
    holding_ = hold;
    if (Engine* engine = Engine::Current()) {
        engine->SetPaused(hold);
        if (hold) {
            engine->Input().Block();
        } else {
            engine->Input().Unblock();
        }
    }
    AudioDevice& audio = AudioDevice::Get();
    if (hold) {
        // The level is saved before muting, so release returns to whatever volume was set when the
        // ad opened.
        audio.GetFloat(kMasterVolume, savedMasterDecibels_);
        audio.SetFloat(kMasterVolume, MixerGroupTree::kMinDecibels);
    } else {
        audio.SetFloat(kMasterVolume, savedMasterDecibels_);
    }
}

bool AdNetworkSystem::OpenOverlay(const AdOverlaySpec& spec, std::function<void(AdOverlayResult)> onEnd) {
    // On each path that returns false, onEnd never runs, so the caller must handle the refusal
    // itself.
    if (overlayOpen_) {
        Debug::LogWarning(spec.network + ": an ad is already on screen; this one is not shown");
        return false;
    }
    GameObject* go = InstantiatePrefab("AdOverlay");
    if (!go) return false;
    auto* overlay = go->GetComponent<AdOverlay>();
    if (!overlay) {
        Debug::LogError("ad networks: prefab 'AdOverlay' has no AdOverlay component");
        Destroy(go);
        return false;
    }
    overlayOpen_ = true;
    // If the last ad ended earlier in this frame, its release is still pending. Cancelling it
    // keeps the game held across both ads; HoldGame(true) then changes nothing and the saved
    // volume stays right.
    releasePending_ = false;
    HoldGame(true);
    overlay->Begin(spec, [onEnd = std::move(onEnd)](AdOverlayResult result) {
        // The system outlives every overlay of its run; a run's end takes both down together.
        AdNetworkSystem* system = Current();
        if (!system) return;
        // The overlay is marked as ended before onEnd is queued, so onEnd may open the next ad.
        // Going through the timer queue also keeps it from running inside the overlay's own End or
        // OnDestroy.
        system->OverlayEnded();
        system->Post([onEnd, result] { onEnd(result); });
    });
    return true;
}

AdOverlaySpec AdNetworkSystem::OverlayFor(std::string_view network) const {
    const AdNetworkProfile& p = Profile(network);
    AdOverlaySpec spec;
    // Caption and finished text keep their defaults, and rewardedVideoSeconds is not used here, so
    // a caller showing a rewarded video must set the length itself.
    spec.network = std::string(network);
    spec.closeAfterSeconds = p.closeAfterSeconds;
    spec.videoSeconds = p.videoSeconds;
    spec.skipAfterSeconds = p.skipAfterSeconds;
    return spec;
}

void AdNetworkSystem::OverlayEnded() {
    // Only flags change here; the game stays held until EndOfFrame sees the pending release.
    overlayOpen_ = false;
    releasePending_ = true;
}

// ---- banners -------------------------------------------------------------------------------

GameObject* AdNetworkSystem::CreateBanner(std::string_view network, AdBannerPlacement placement) {
    GameObject* go = InstantiatePrefab("AdBanner");
    if (!go) return nullptr;
    auto* banner = go->GetComponent<AdBanner>();
    if (!banner) {
        Debug::LogError("ad networks: prefab 'AdBanner' has no AdBanner component");
        Destroy(go);
        return nullptr;
    }
    go->name = std::string(network) + " Banner";
    banner->Configure(std::string(network), placement);
    // The strip starts hidden, and its owner activates it when there is something to show, as
    // AdmobBanner::Apply does after a filled load.
    go->SetActive(false);
    return go;
}

}  // namespace platform

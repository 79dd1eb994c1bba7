#pragma once
// What the ad network stand-ins share in one run: real time (loads and ads run on the networks'
// clocks, not the game's), one random generator per network seeded from the run's seed (so a run
// repeats, fills and all), the delivery of SDK events on the main thread a frame or more after the
// call that caused them, and the on-screen parts: the full-screen ad, which holds the game while it
// is up (game time stands still, game input is blocked, sound is muted, as on a phone), and the
// banner strips.
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/adnet/AdBanner.h"
#include "platform/adnet/AdNetworkProfile.h"
#include "platform/adnet/AdOverlay.h"
#include "platform/core/Engine.h"

namespace platform {

class AdNetworkSystem final : public EngineSystem {
public:
    /// Reads the networks' profiles from `profilesPath` (empty: <assets>/resources/AdNetworks.json).
    /// A missing or broken file logs one error naming it, and the built-in profiles are used.
    explicit AdNetworkSystem(const std::string& profilesPath = {});
    ~AdNetworkSystem() override;
    AdNetworkSystem(const AdNetworkSystem&) = delete;
    AdNetworkSystem& operator=(const AdNetworkSystem&) = delete;

    /// The run's system (the one made last), or null when the run has none.
    static AdNetworkSystem* Current();

    /// Runs the loads and events that are due.
    void AfterInput() override;
    /// Gives the game its time, input and sound back at the end of the frame an ad closed in, so
    /// nothing in that frame sees the key or click that closed it.
    void EndOfFrame() override;
    /// After the UI, so that the pointer has been handled when events arrive.
    int Order() const override { return -50; }

    /// The profile of `network`; the built-in one of a network the data does not know.
    const AdNetworkProfile& Profile(std::string_view network) const;
    /// Replaces the profiles and restarts every network's generator from the run's seed (tests and
    /// tools that tune the networks).
    void UseProfiles(std::vector<AdNetworkProfile> profiles);

    /// Loads one ad of `network` with a chance of `fillRate` (0..1) to fill: after a load time drawn
    /// from the network's profile, `done(filled)` runs on the main thread.
    void Load(std::string_view network, float fillRate, std::function<void(bool filled)> done);
    /// Runs `event` on the main thread at the start of the next frame.
    void Post(std::function<void()> event);
    /// Runs `event` on the main thread after `seconds` of real time (0: next frame).
    void After(float seconds, std::function<void()> event);

    /// Opens the full-screen ad and holds the game until it ends; `onEnd` runs on the next frame
    /// after. False (after a log line) while another ad is up or when the overlay cannot be built.
    bool OpenOverlay(const AdOverlaySpec& spec, std::function<void(AdOverlayResult)> onEnd);
    bool IsOverlayOpen() const { return overlayOpen_; }
    /// The full-screen ad `network`'s profile describes (a still ad, or a video with its skip).
    AdOverlaySpec OverlayFor(std::string_view network) const;

    /// A hidden banner strip of `network` (activate it to show it), kept across scene loads; null
    /// after a log line when the banner cannot be built.
    GameObject* CreateBanner(std::string_view network, AdBannerPlacement placement);

    /// Real seconds since the system started (the networks' clock).
    double Now() const { return now_; }

private:
    struct Timer {
        double due;
        uint64_t seq;
        std::function<void()> event;
    };
    std::mt19937_64& GeneratorOf(std::string_view network);
    void OverlayEnded();
    void HoldGame(bool hold);

    std::vector<AdNetworkProfile> profiles_;
    std::vector<std::mt19937_64> generators_;  // one per profile, same order
    std::vector<Timer> timers_;
    uint64_t seq_ = 0;
    double now_ = 0.0;
    bool overlayOpen_ = false;
    bool releasePending_ = false;
    bool holding_ = false;
    float savedMasterDecibels_ = 0.0f;
    AdNetworkSystem* previous_ = nullptr;  // a system made while another runs (tests) hands back
};

}  // namespace platform

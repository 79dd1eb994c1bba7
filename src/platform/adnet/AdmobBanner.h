#pragma once
// An Admob banner (stand-in): a strip at the top of the screen. It shows once loaded unless hidden;
// a failed load reports OnAdFailedToLoad on the main thread a moment later.
#include <functional>
#include <memory>
#include <string>

#include "platform/adnet/Admob.h"
#include "platform/core/Object.h"

namespace platform {

class GameObject;

/// A full-width banner sized to the screen.
enum class AdSize { SmartBanner };
enum class AdPosition { Top };

class AdmobBanner final : public std::enable_shared_from_this<AdmobBanner> {
public:
    /// A banner for the ad unit `adUnitId`, visible (once loaded) until hidden.
    static std::shared_ptr<AdmobBanner> Create(std::string adUnitId, AdSize size, AdPosition position);

    /// With the network's reason, e.g. "No fill".
    std::function<void(const std::string& message)> OnAdFailedToLoad;

    /// Starts loading; ignored while a load runs or after one filled.
    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();
    /// Takes the strip off the screen for good.
    void Destroy();
    /// The strip is on screen (loaded, not hidden, not destroyed).
    bool IsOnScreen() const;

private:
    enum class State { Empty, Loading, Loaded, Destroyed };
    explicit AdmobBanner(std::string adUnitId) : adUnitId_(std::move(adUnitId)) {}
    void Apply();

    std::string adUnitId_;
    State state_ = State::Empty;
    bool visible_ = true;
    Ref<GameObject> strip_;
};

}  // namespace platform

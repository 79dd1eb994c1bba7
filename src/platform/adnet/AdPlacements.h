#pragma once
// The placements of a network that keeps one ad of each loaded on its own, as video networks do: a
// placement loads when first asked for, again after each show, and again a while after a load that
// failed.
#include <functional>
#include <map>
#include <string>

namespace platform {

class AdPlacements {
public:
    /// Real seconds before a placement whose load failed tries again.
    static constexpr float kRetrySeconds = 30.0f;

    /// Placements of `network` (its profile gives the fill rate and load times).
    explicit AdPlacements(std::string network) : network_(std::move(network)) {}

    /// After each load: whether the placement now has an ad.
    std::function<void(const std::string& placement, bool ready)> onLoaded;

    /// Starts loading `placement` (once it has no ad and none is loading).
    void Keep(const std::string& placement);
    bool IsReady(const std::string& placement) const;
    /// The ready ad of `placement` goes on screen; call Keep again once it is done.
    void Take(const std::string& placement);
    /// Forgets every placement (a fresh process).
    void Clear() { slots_.clear(); }

private:
    enum class Slot { Loading, Ready, Showing, Idle };
    void Loaded(const std::string& placement, bool filled);

    std::string network_;
    std::map<std::string, Slot> slots_;
};

}  // namespace platform

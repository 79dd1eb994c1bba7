/*
 * Supplies the settings of the simulated ad networks: built-in defaults, optionally overridden
 * from JSON. LoadFile reads the text and hands it to Parse, which starts from Defaults, lets
 * ReadNetwork overwrite the settings that are present and returns the list only if the whole
 * document is valid. Checking is strict: an unknown key, an unknown network or a number out of
 * range ends the parse with an error that names the file and the spot.
 */
#include "platform/adnet/AdNetworkProfile.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace platform {

namespace {

using nlohmann::json;

AdNetworkProfile Make(std::string name, float fill, float loadMin, float loadMax) {
    AdNetworkProfile p;
    p.name = std::move(name);
    p.fillRate = fill;
    p.loadSecondsMin = loadMin;
    p.loadSecondsMax = loadMax;
    return p;
}

/// `value` as a number in [min, max]; false with `error` naming `where` otherwise.
bool ReadNumber(const json& value, const std::string& where, float min, float max, float& out,
                std::string& error) {
    if (!value.is_number()) {
        error = where + " must be a number";
        return false;
    }
    const double v = value.get<double>();
    // Checked as a double, before narrowing, with both ends allowed. A fillRate of 1.5 for Admob
    // reports "networks.Admob.fillRate must lie in [0, 1], not 1.5", and `out` keeps its old
    // value.
    if (!std::isfinite(v) || v < min || v > max) {
        std::ostringstream s;
        s << where << " must lie in [" << min << ", " << max << "], not " << v;
        error = s.str();
        return false;
    }
    out = static_cast<float>(v);
    return true;
}

// Edits `p` in place and stops at the first error, so a failed call can leave it half changed.
// Parse therefore passes entries of a working list that it discards on failure.
bool ReadNetwork(const json& fields, const std::string& where, AdNetworkProfile& p, std::string& error) {
    if (!fields.is_object()) {
        error = where + " must be an object";
        return false;
    }
    constexpr float kLongest = 3600.0f;  // an hour: anything longer is a typing slip
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        const std::string& key = it.key();
        const std::string at = where + "." + key;
        bool ok = true;
        if (key == "fillRate") {
            ok = ReadNumber(*it, at, 0.0f, 1.0f, p.fillRate, error);
        } else if (key == "bannerFillRate") {
            ok = ReadNumber(*it, at, 0.0f, 1.0f, p.bannerFillRate, error);
        } else if (key == "loadSeconds") {
            if (!it->is_array() || it->size() != 2) {
                error = at + " must be [min, max] in seconds";
                return false;
            }
            // The && keeps a second failure from overwriting the first one's message. Both ends
            // are replaced together, so the order check below does not mix a new value with a
            // default: [5, 2] is refused, [3, 3] passes as a fixed time.
            ok = ReadNumber((*it)[0], at + "[0]", 0.0f, kLongest, p.loadSecondsMin, error) &&
                 ReadNumber((*it)[1], at + "[1]", 0.0f, kLongest, p.loadSecondsMax, error);
            if (ok && p.loadSecondsMin > p.loadSecondsMax) {
                error = at + ": min is larger than max";
                return false;
            }
        } else if (key == "closeAfterSeconds") {
            ok = ReadNumber(*it, at, 0.0f, kLongest, p.closeAfterSeconds, error);
        } else if (key == "videoSeconds") {
            ok = ReadNumber(*it, at, 0.0f, kLongest, p.videoSeconds, error);
        } else if (key == "skipAfterSeconds") {
            // The one setting here that may be negative, down to -1.
            ok = ReadNumber(*it, at, -1.0f, kLongest, p.skipAfterSeconds, error);
        } else if (key == "rewardedVideoSeconds") {
            ok = ReadNumber(*it, at, 0.0f, kLongest, p.rewardedVideoSeconds, error);
        } else if (key == "expireSeconds") {
            ok = ReadNumber(*it, at, 0.0f, 24.0f * kLongest, p.expireSeconds, error);
        } else {
            error = at + " is not a known setting";
            return false;
        }
        if (!ok) return false;
    }
    return true;
}

}  // namespace

// Parse finds a network by these names, letter for letter, and AdColony asks for its profile under
// the same spelling, so a changed name must change there too.
std::vector<AdNetworkProfile> AdNetworkProfile::Defaults() {
    AdNetworkProfile admob = Make("Admob", 0.85f, 1.5f, 4.0f);
    AdNetworkProfile applovin = Make("AppLovin", 0.8f, 1.0f, 3.0f);
    applovin.bannerFillRate = 0.85f;
    AdNetworkProfile adcolony = Make("AdColony", 0.7f, 2.0f, 5.0f);
    adcolony.videoSeconds = 15.0f;
    adcolony.expireSeconds = 600.0f;
    AdNetworkProfile vungle = Make("Vungle", 0.75f, 2.0f, 6.0f);
    vungle.videoSeconds = 15.0f;
    vungle.skipAfterSeconds = 6.0f;
    AdNetworkProfile tovrel = Make("TovrelAd", 0.8f, 2.0f, 5.0f);
    tovrel.videoSeconds = 15.0f;
    // Chartboost is named in the settings and never fills.
    AdNetworkProfile chartboost = Make("Chartboost", 0.0f, 1.0f, 1.0f);
    return {admob, applovin, adcolony, vungle, tovrel, chartboost};
}

bool AdNetworkProfile::Parse(std::string_view text, const std::string& path,
                             std::vector<AdNetworkProfile>& out, std::string& error) {
    const std::string file = "ad network data '" + path + "': ";
    // The `false` turns parse exceptions off: bad text comes back as a discarded value, which is
    // tested next.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        error = file + "not valid JSON";
        return false;
    }
    // The order of the tests matters: on a non-const object `[]` would add a missing key, so
    // contains() has to come first.
    if (!doc.is_object() || !doc.contains("networks") || !doc["networks"].is_object()) {
        error = file + "expected an object with a \"networks\" object";
        return false;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (it.key() != "networks") {
            error = file + "'" + it.key() + "' is not a known setting";
            return false;
        }
    }
    // Whatever the file omits stays at its default: {"networks": {"Vungle": {"fillRate": 0.5}}}
    // changes that one number and leaves Vungle's skipAfterSeconds at 6.
    std::vector<AdNetworkProfile> profiles = Defaults();
    const json& networks = doc["networks"];
    for (auto it = networks.begin(); it != networks.end(); ++it) {
        AdNetworkProfile* target = nullptr;
        for (auto& p : profiles) {
            if (p.name == it.key()) target = &p;
        }
        if (!target) {
            error = file + "networks." + it.key() + ": no such network";
            return false;
        }
        std::string why;
        if (!ReadNetwork(*it, "networks." + it.key(), *target, why)) {
            error = file + why;
            return false;
        }
    }
    // Reached only once the whole document has passed, so after a failure the caller's list is
    // untouched.
    out = std::move(profiles);
    return true;
}

bool AdNetworkProfile::LoadFile(const std::string& path, std::vector<AdNetworkProfile>& out,
                                std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "ad network data '" + path + "': cannot be read";
        return false;
    }
    std::ostringstream text;
    // An empty file gives an empty string, which Parse then rejects as invalid JSON.
    text << in.rdbuf();
    return Parse(text.str(), path, out, error);
}

}  // namespace platform

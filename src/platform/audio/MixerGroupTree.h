#pragma once
// The mixer's output groups and their exposed volume parameters. Pure bookkeeping, no device:
// AudioDevice turns the gains computed here into channel volumes.
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {

class MixerGroupTree {
public:
    /// Name of the root group every other group ends in.
    static constexpr const char* kMaster = "Master";
    /// Quietest level in dB; at or below it a group is silent.
    static constexpr float kMinDecibels = -80.0f;
    /// Loudest level in dB a parameter accepts (+20 dB = gain 10).
    static constexpr float kMaxDecibels = 20.0f;

    /// Starts as "Master" > "Music", "Effects", exposed as "MasterVolume", "MusicVolume" and
    /// "EffectsVolume", all at 0 dB.
    MixerGroupTree();

    /// Linear gain of a level in dB: 10^(dB/20); 0 at or below kMinDecibels (e.g. -6 dB -> 0.501).
    static float DecibelsToGain(float decibels);

    /// Adds `name` under `parent`. False (with a warning) when the name is taken or the parent is
    /// unknown.
    bool AddGroup(const std::string& name, const std::string& parent);
    /// Exposes the volume of `group` as parameter `parameter`. False (with a warning) when the group
    /// is unknown or the parameter name is taken.
    bool ExposeParameter(const std::string& parameter, const std::string& group);

    bool HasGroup(const std::string& name) const;
    /// True when `group` is `ancestor` or lies below it.
    bool IsWithin(const std::string& group, const std::string& ancestor) const;

    /// Sets an exposed parameter in dB, clamped to [kMinDecibels, kMaxDecibels]. An unknown name or
    /// a NaN level is ignored with a warning and returns false.
    bool SetFloat(const std::string& parameter, float decibels);
    /// Reads an exposed parameter in dB; false (dB untouched) for an unknown name.
    bool GetFloat(const std::string& parameter, float& decibels) const;
    /// The group a parameter drives, or empty for an unknown parameter.
    std::string GroupOf(const std::string& parameter) const;

    /// Product of the gains from `group` up to Master; an unknown group counts as Master.
    float Gain(const std::string& group) const;

private:
    struct Group {
        std::string parent;  // empty for Master
        float decibels = 0.0f;
    };
    std::unordered_map<std::string, Group> groups_;
    std::unordered_map<std::string, std::string> parameters_;  // parameter -> group
};

}  // namespace platform

/*
 * Keeps the mixer's groups as a tree of names, each with a level in dB and the name of its parent,
 * and a second table from parameter names to groups. SetFloat changes a level through that second
 * table, and Gain multiplies the levels from a group up to Master. Groups can be added but not
 * removed, so a parent or parameter target that was checked once stays valid.
 */
#include "platform/audio/MixerGroupTree.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Debug.h"

namespace platform {

MixerGroupTree::MixerGroupTree() {
    // Master is written directly because AddGroup demands an existing parent. It must come first,
    // as the calls below look up the groups they name.
    groups_[kMaster] = Group{};
    AddGroup("Music", kMaster);
    AddGroup("Effects", kMaster);
    ExposeParameter("MasterVolume", kMaster);
    ExposeParameter("MusicVolume", "Music");
    ExposeParameter("EffectsVolume", "Effects");
}

float MixerGroupTree::DecibelsToGain(float decibels) {
    if (!(decibels > kMinDecibels)) return 0.0f;  // also catches NaN
    // Every 20 dB is a factor of ten: -20 dB gives 0.1, 0 dB gives 1.
    return std::pow(10.0f, decibels / 20.0f);
}

bool MixerGroupTree::AddGroup(const std::string& name, const std::string& parent) {
    if (name.empty() || groups_.contains(name)) {
        Debug::LogWarning("audio mixer: group '" + name + "' cannot be added: the name is empty or taken");
        return false;
    }
    if (!groups_.contains(parent)) {
        Debug::LogWarning("audio mixer: group '" + name + "' cannot be added: no parent group '" + parent + "'");
        return false;
    }
    groups_[name] = Group{parent, 0.0f};
    return true;
}

bool MixerGroupTree::ExposeParameter(const std::string& parameter, const std::string& group) {
    if (parameter.empty() || parameters_.contains(parameter)) {
        Debug::LogWarning("audio mixer: parameter '" + parameter + "' cannot be exposed: the name is empty or taken");
        return false;
    }
    if (!groups_.contains(group)) {
        Debug::LogWarning("audio mixer: parameter '" + parameter + "' cannot be exposed: no group '" + group + "'");
        return false;
    }
    // Several parameters may drive one group; they then share its single level, and the last one
    // set wins.
    parameters_[parameter] = group;
    return true;
}

bool MixerGroupTree::HasGroup(const std::string& name) const { return groups_.contains(name); }

bool MixerGroupTree::IsWithin(const std::string& group, const std::string& ancestor) const {
    // Groups are only ever added under an existing parent, so the walk cannot loop.
    for (std::string at = group; !at.empty();) {
        if (at == ancestor) return true;
        auto it = groups_.find(at);
        if (it == groups_.end()) return false;
        at = it->second.parent;
    }
    return false;
}

bool MixerGroupTree::SetFloat(const std::string& parameter, float decibels) {
    auto it = parameters_.find(parameter);
    if (it == parameters_.end()) {
        Debug::LogWarning("audio mixer: unknown parameter '" + parameter + "' ignored");
        return false;
    }
    // Tested before the clamp, which would let NaN through into the stored level.
    if (std::isnan(decibels)) {
        Debug::LogWarning("audio mixer: parameter '" + parameter + "' ignored a level that is not a number");
        return false;
    }
    // 35 is stored as 20 and -100 as -80, which DecibelsToGain turns into full silence.
    groups_[it->second].decibels = std::clamp(decibels, kMinDecibels, kMaxDecibels);
    return true;
}

bool MixerGroupTree::GetFloat(const std::string& parameter, float& decibels) const {
    auto it = parameters_.find(parameter);
    if (it == parameters_.end()) return false;
    // The lookup cannot fail: ExposeParameter only accepts groups that exist.
    decibels = groups_.at(it->second).decibels;
    return true;
}

std::string MixerGroupTree::GroupOf(const std::string& parameter) const {
    auto it = parameters_.find(parameter);
    return it == parameters_.end() ? std::string() : it->second;
}

// With Music and Master both at -20 dB the result is 0.1 * 0.1 = 0.01. One silent group on the way
// up makes the whole product 0. The walk ends at Master, whose parent is empty.
float MixerGroupTree::Gain(const std::string& group) const {
    std::string at = groups_.contains(group) ? group : std::string(kMaster);
    float gain = 1.0f;
    while (!at.empty()) {
        const Group& g = groups_.at(at);
        gain *= DecibelsToGain(g.decibels);
        at = g.parent;
    }
    return gain;
}

}  // namespace platform

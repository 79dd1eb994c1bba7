#pragma once
// What a run did, reduced to something two runs can be compared by: the poses of every rigid body
// after each frame (exact bit patterns, no tolerance) and every trigger and collision callback in
// the order it came, folded into one 64-bit hash (FNV-1a).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"

namespace railsite::test {

class RunDigest {
public:
    /// Adds the position and rotation of every rigid body, in creation order.
    void AddPoses();
    /// Adds one callback, e.g. "12 TE /Level 0/Trigger <- Drill".
    void AddEvent(const std::string& line);
    /// Puts a CallbackTap on every object that has a collider or a rigid body now.
    void TapEveryCollider();

    uint64_t hash() const { return hash_; }
    /// The hash as 16 hexadecimal digits.
    std::string Hex() const;
    const std::vector<std::string>& events() const { return events_; }
    /// Bodies seen over all AddPoses calls.
    long long poses() const { return poses_; }

private:
    void Mix(std::string_view bytes);
    uint64_t hash_ = 14695981039346656037ull;
    std::vector<std::string> events_;
    long long poses_ = 0;
};

/// Reports its object's trigger and collision callbacks to a RunDigest.
class CallbackTap final : public platform::Behaviour {
public:
    RunDigest* digest = nullptr;
    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerStay(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;
    void OnCollisionEnter(platform::Collision& collision) override;
    void OnCollisionStay(platform::Collision& collision) override;
    void OnCollisionExit(platform::Collision& collision) override;

private:
    void Note(const char* kind, const platform::GameObject* other);
};

/// Success when both runs heard the same callbacks and saw the same poses; otherwise the first
/// callback that differs, or that only the poses do.
::testing::AssertionResult SameRun(const RunDigest& first, const RunDigest& second);

/// "/Parent/Child" of an object.
std::string PathOf(const platform::GameObject* object);

}  // namespace railsite::test

/*
 * Condenses a run into a running hash and a list of callback lines, so that two runs can be
 * compared exactly. Taps placed on the physics objects turn their callbacks into lines, and
 * AddPoses mixes in the bodies' poses when the test calls it. Both feed the same hash, so the
 * order of the calls matters as much as their content. SameRun then looks for the first
 * difference.
 */
#include "support/RunDigest.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace railsite::test {

void RunDigest::Mix(std::string_view bytes) {
    // Read as unsigned, so that bytes from 128 up are not sign-extended into the upper bits of the
    // hash.
    for (unsigned char c : bytes) {
        hash_ ^= c;
        hash_ *= 1099511628211ull;
    }
}

void RunDigest::AddPoses() {
    for (auto& go : platform::Engine::Get().Objects()) {
        if (!go->activeInHierarchy() || !go->GetComponent<platform::Rigidbody>()) continue;
        const platform::Vector3 p = go->transform()->position();
        const platform::Quaternion q = go->transform()->rotation();
        const float values[7] = {p.x, p.y, p.z, q.x, q.y, q.z, q.w};
        char bytes[sizeof values];
        // The raw bits are hashed, so even 0.0 and -0.0 count as different.
        std::memcpy(bytes, values, sizeof values);
        Mix(go->name);
        Mix(std::string_view(bytes, sizeof bytes));
        ++poses_;
    }
}

void RunDigest::AddEvent(const std::string& line) {
    events_.push_back(line);
    Mix(line);
    // The line end keeps neighbours apart: without it "ab", "c" and "a", "bc" would hash alike.
    Mix("\n");
}

void RunDigest::TapEveryCollider() {
    std::vector<platform::GameObject*> targets;
    for (auto& go : platform::Engine::Get().Objects()) {
        if (go->GetComponent<platform::Collider>() || go->GetComponent<platform::Rigidbody>())
            targets.push_back(go.get());
    }
    // Added in a second pass, so that no component is added while the engine's object list is
    // being walked. The taps keep a plain pointer to this digest, which must outlive their
    // callbacks.
    for (platform::GameObject* go : targets) go->AddComponent<CallbackTap>()->digest = this;
}

std::string RunDigest::Hex() const {
    // Sixteen digits and the terminating zero.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash_));
    return text;
}

void CallbackTap::OnTriggerEnter(platform::Collider& other) { Note("TE", other.gameObject()); }
void CallbackTap::OnTriggerStay(platform::Collider& other) { Note("TS", other.gameObject()); }
void CallbackTap::OnTriggerExit(platform::Collider& other) { Note("TX", other.gameObject()); }
void CallbackTap::OnCollisionEnter(platform::Collision& collision) { Note("CE", collision.gameObject); }
void CallbackTap::OnCollisionStay(platform::Collision& collision) { Note("CS", collision.gameObject); }
void CallbackTap::OnCollisionExit(platform::Collision& collision) { Note("CX", collision.gameObject); }

// A line holds the frame number, the kind and both paths, so the same contact one frame later
// already counts as a difference.
void CallbackTap::Note(const char* kind, const platform::GameObject* other) {
    if (!digest) return;
    digest->AddEvent(std::to_string(platform::Time::frameCount) + " " + kind + " " + PathOf(gameObject()) +
                     " <- " + PathOf(other));
}

::testing::AssertionResult SameRun(const RunDigest& first, const RunDigest& second) {
    // Callbacks are compared first because they can name the place where the runs part; the hash
    // can only tell that they did.
    const auto& a = first.events();
    const auto& b = second.events();
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        if (a[i] != b[i])
            return ::testing::AssertionFailure() << "callback " << i << " differs: '" << a[i] << "' then '" << b[i]
                                                 << "'";
    }
    if (a.size() != b.size())
        return ::testing::AssertionFailure() << a.size() << " callbacks, then " << b.size();
    // All lines agree by now, so what is left to differ is the poses, or where they fell among the
    // callbacks.
    if (first.hash() != second.hash())
        return ::testing::AssertionFailure() << "the callbacks agree but the poses differ (" << first.Hex()
                                             << " then " << second.Hex() << ")";
    return ::testing::AssertionSuccess();
}

std::string PathOf(const platform::GameObject* object) {
    std::string path;
    // Climbs from the object to its root, putting each name in front; a null object gives an empty
    // path.
    for (; object; object = object->parentObject()) path = "/" + object->name + path;
    return path;
}

}  // namespace railsite::test

#pragma once
// The blade machine's cutter trigger: while the blade runs against a medium rock, the rock shakes
// and shows its effects; after 4 seconds of continuous work it is hidden and replaced by a pile of
// small pieces. Every third break advances the level's task script.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace railsite {

class BladeCutter final : public platform::Behaviour {
public:
    float speed = 30.0f;
    float amount = 30.0f;
    float PosX = 0.0f;
    /// Seconds of work on the current rock.
    float timer = 0.0f;
    /// `timer` modulo 60; the thresholds compare this.
    float seconds = 0.0f;
    bool triggering = false;
    /// Breaks towards the current task; shared by every blade and kept across scene loads.
    static inline int RocksDropCount = 0;
    /// Template of the pile that replaces a cut rock.
    platform::Ref<platform::GameObject> SmallrocksParent;

    static void Reflect(platform::TypeBuilder<BladeCutter>& b);
    void Update() override;
    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerStay(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;

private:
    void BreakRock(platform::GameObject& rock);
};

}  // namespace railsite

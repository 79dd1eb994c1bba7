#pragma once
// The crusher drill's trigger: while the crusher runs against a medium rock, the rock shakes and
// shows its effects; after 3 seconds of continuous work it is released to physics and removed.
// Every fourth break advances the level's task script.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace railsite {

class DrillCrush final : public platform::Behaviour {
public:
    float speed = 30.0f;
    float amount = 30.0f;
    float PosX = 0.0f;
    /// Seconds of work on the current rock.
    float timer = 0.0f;
    /// `timer` modulo 60; the thresholds compare this.
    float seconds = 0.0f;
    bool triggering = false;
    /// Breaks towards the current task; shared by every drill and kept across scene loads.
    static inline int RocksDropCount = 0;

    static void Reflect(platform::TypeBuilder<DrillCrush>& b);
    void Update() override;
    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerStay(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;

private:
    void BreakRock(platform::GameObject& rock);
};

}  // namespace railsite

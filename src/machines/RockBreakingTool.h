#pragma once
// What the drill and the blade share: a trigger on the tool that, while the tool runs against a
// medium rock, shakes the rock and shows its working effects, and breaks it after a fixed time of
// continuous work. Each tool class counts its own breaks towards its task.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace railsite {

class RockBreakingTool : public platform::Behaviour {
public:
    float speed = 30.0f;
    float amount = 30.0f;
    float PosX = 0.0f;
    /// Seconds of work on the current rock.
    float timer = 0.0f;
    /// `timer` modulo 60; the thresholds compare this.
    float seconds = 0.0f;
    bool triggering = false;

    void Update() override;
    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerStay(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;

protected:
    struct Tuning {
        float runLimit;      // the timer advances while `seconds` is below this
        float breakSeconds;  // the rock breaks once `seconds` reaches this
        int rocksPerTask;    // breaks that end the task
    };
    virtual Tuning tuning() const = 0;
    /// The tool's run switch (a flag of the level play controller).
    virtual bool Running() const = 0;
    /// The class-wide count of breaks.
    virtual int& BreakCount() const = 0;
    virtual void BreakRock(platform::GameObject& rock) = 0;
    /// After a break was counted (the drill logs it).
    virtual void Counted() {}

    /// Shows or hides a child of the rock; a rock without that child goes without it.
    static void SetChildActive(platform::GameObject& rock, int index, bool active);
};

}  // namespace railsite

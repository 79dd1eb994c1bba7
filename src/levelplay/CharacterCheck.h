#pragma once
// On the safe-distance zone of the explosives task: the detonate button shows while the worker
// is inside.
#include "platform/core/Component.h"

namespace railsite {

class CharacterCheck final : public platform::Behaviour {
public:
    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;

private:
    void ShowExplodeButton(platform::Collider& other, bool shown);
};

}  // namespace railsite

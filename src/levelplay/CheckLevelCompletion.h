#pragma once
// A trigger volume at a task's end point: a machine or tool that arrives with its work count at
// exactly six has its own component armed to report the task done.
#include "platform/core/Component.h"

namespace railsite {

class CheckLevelCompletion final : public platform::Behaviour {
public:
    void OnTriggerEnter(platform::Collider& other) override;
};

}  // namespace railsite

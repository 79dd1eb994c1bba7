#pragma once
// Writes a line to the debug log when it starts (and every frame when asked): a marker for
// smoke runs and a way to see a scene's progress in the log.
#include <string>

#include "platform/core/Component.h"

namespace platform {

class LogMessage final : public Behaviour {
public:
    std::string message;
    bool everyFrame = false;
    static void Reflect(TypeBuilder<LogMessage>& b);
    void Start() override;
    void Update() override;
    void Write();
};

}  // namespace platform

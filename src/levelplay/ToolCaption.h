#pragma once
// The caption of a panel that works more than one tool: the excavator's second stick moves the
// bucket on one level and the hook on another, and its caption says which.
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace platform {
class Text;
}

namespace railsite {

class ToolCaption final : public platform::Behaviour {
public:
    platform::Ref<platform::Text> text;
    /// The tools, and the caption shown while each is out (the first shown one wins).
    std::vector<platform::Ref<platform::GameObject>> tools;
    std::vector<std::string> captions;

    static void Reflect(platform::TypeBuilder<ToolCaption>& b);
    void Update() override;
};

}  // namespace railsite

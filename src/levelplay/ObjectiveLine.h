#pragma once
// The objective line in the corner of the Gameplay screen: what to do now, and a live counter where
// the task counts something the player can see ("Stones 2/4", "Loads 3/4", "Rails 4/6"). It only
// reads what the game already keeps; the task text of the level script still shows and hides on its
// own schedule. It sits on the line's panel and hides the panel when there is nothing to say.
#include <string>

#include "platform/core/Component.h"

namespace platform {
class Text;
}

namespace railsite {

class ObjectiveLine final : public platform::Behaviour {
public:
    platform::Ref<platform::Text> goalText;
    platform::Ref<platform::Text> countText;

    struct Objective {
        std::string goal;
        /// What is counted ("Stones"); empty when the task counts nothing a player can see.
        std::string unit;
        int done = 0;
        int of = 0;
        /// "Stones 2/4", or empty.
        std::string Counter() const;
    };
    /// The objective of the running level's current task (empty outside a level).
    static Objective Current();

    static void Reflect(platform::TypeBuilder<ObjectiveLine>& b);
    void Update() override;
};

}  // namespace railsite

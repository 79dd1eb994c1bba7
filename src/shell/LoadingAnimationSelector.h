#pragma once
// Chooses one of several loading animations: the direct children tagged "AnimatedIcon". Every frame
// it shows the chosen one and hides the others, and complains until the author finalises the choice.
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace railsite {

class LoadingAnimationSelector final : public platform::Behaviour {
public:
    /// The tagged children's names, rebuilt every frame.
    std::vector<std::string> names;
    int LoadedAnimationIndex = 0;

    static void Reflect(platform::TypeBuilder<LoadingAnimationSelector>& b);
    void Update() override;

    /// Direct children tagged "AnimatedIcon".
    int GetLength() const;
    /// Editing-time command: destroys every tagged child but the chosen one, at once.
    void Finalize();

private:
    std::vector<platform::GameObject*> Tagged() const;
};

}  // namespace railsite

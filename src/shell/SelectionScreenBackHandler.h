#pragma once
// Level selection's back key: straight back to the main menu, not through the loading scene.
#include <string>

#include "platform/core/Component.h"

namespace railsite {

class SelectionScreenBackHandler final : public platform::Behaviour {
public:
    std::string MainMenuSceneName = "MainMenu";

    static void Reflect(platform::TypeBuilder<SelectionScreenBackHandler>& b);
    void Update() override;
    // -- ads: the banner, then the selection-screen-entered ad --
    void Start() override;
};

}  // namespace railsite

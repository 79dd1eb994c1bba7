#pragma once
// The shell's one way of changing scene: through the loading scene, which then opens the scene
// stored under "TULKSceneToLoadName".
#include <string>

namespace railsite {

class TULKApplication {
public:
    /// Times the main menu has started in this run.
    static inline int MainMenuDisplayCount = 0;
    /// Puts `MainMenuDisplayCount` back to 0.
    static void ResetClassState();

    /// Stores `name` under "TULKSceneToLoadName" and loads "TULKInGameLoading" at the end of the
    /// frame.
    static void LoadLevel(const std::string& name);

    /// The scene the loading scene opens: the stored name, or "MainMenu" (after one error line
    /// naming what was stored) when the build has no such scene, so a player never stays on the
    /// loading screen.
    static std::string StoredSceneToLoad();
};

}  // namespace railsite

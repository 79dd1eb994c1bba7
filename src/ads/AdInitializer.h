#pragma once
// The ad layer's facade, as far as the levels reach it. Until the ad networks are built, each
// game event only announces itself in the log, as the first line of a real request would.

namespace railsite {

class AdInitializer {
public:
    static void ShowGamePausedAdd();
    static void ShowGameCompleteScreenAdd();
    static void ShowGameFaillScreenAdd();
    static void ShowBackToMainMenuScreenAdd();
};

}  // namespace railsite

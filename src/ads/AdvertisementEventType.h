#pragma once
// The game events the settings document can attach ads to. Values are stored and compared as
// integers; every name the document uses that is not listed is Default.
#include <string_view>

namespace railsite {

enum class AdvertisementEventType : int {
    Default = 0,
    GameStart = 1,
    PlayButtonPress = 2,
    SelectionScene = 3,
    GameplayStart = 4,
    GamePause = 5,
    GameComplete = 6,
    GameFail = 7,
    GameplayHome = 8,
    MainMenuExitDialogue = 9,
    GameplayExitDialogue = 10,
};

/// The enumerator's own name ("GameComplete"), as log lines and preference keys use it.
std::string_view ToString(AdvertisementEventType type);

}  // namespace railsite

/*
 * Turns an ad event into its fixed text with one switch; the views point at string literals, so
 * they stay valid for the whole run.
 */
#include "ads/AdvertisementEventType.h"

namespace railsite {

std::string_view ToString(AdvertisementEventType type) {
    // These strings also build the stored skip counter's key, as in "GameCompleteSkipCount":
    // changing one makes that event count from 0 again.
    switch (type) {
        case AdvertisementEventType::Default: return "Default";
        case AdvertisementEventType::GameStart: return "GameStart";
        case AdvertisementEventType::PlayButtonPress: return "PlayButtonPress";
        case AdvertisementEventType::SelectionScene: return "SelectionScene";
        case AdvertisementEventType::GameplayStart: return "GameplayStart";
        case AdvertisementEventType::GamePause: return "GamePause";
        case AdvertisementEventType::GameComplete: return "GameComplete";
        case AdvertisementEventType::GameFail: return "GameFail";
        case AdvertisementEventType::GameplayHome: return "GameplayHome";
        case AdvertisementEventType::MainMenuExitDialogue: return "MainMenuExitDialogue";
        case AdvertisementEventType::GameplayExitDialogue: return "GameplayExitDialogue";
    }
    // Reached only by a value outside 0 to 10, such as a cast 11.
    return "Default";
}

}  // namespace railsite

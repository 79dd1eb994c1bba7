#include "shell/StoreSceneHandler.h"

#include "ads/AdInitializer.h"
#include "platform/core/TypeInfo.h"
#include "platform/prefs/PlayerPrefs.h"
#include "shell/TULKApplication.h"

namespace railsite {

void StoreSceneHandler::Reflect(platform::TypeBuilder<StoreSceneHandler>& b) {
    b.Method("StoreBackPressed", &StoreSceneHandler::StoreBackPressed);
}

// -- ads --
void StoreSceneHandler::Start() { AdInitializer::StoreSceneEntred(); }

// A stored name the build lacks ends in the main menu: the loading scene sees to that.
void StoreSceneHandler::StoreBackPressed() {
    TULKApplication::LoadLevel(platform::PlayerPrefs::GetString("StoreBackScene"));
}

}  // namespace railsite

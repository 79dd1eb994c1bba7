#include "shell/ProductSceneHandler.h"

#include "platform/core/TypeInfo.h"
#include "platform/prefs/PlayerPrefs.h"
#include "shell/TULKApplication.h"

namespace railsite {

void ProductSceneHandler::Reflect(platform::TypeBuilder<ProductSceneHandler>& b) {
    b.Method("StoreBackPressed", &ProductSceneHandler::StoreBackPressed);
}

// A stored name the build lacks ends in the main menu: the loading scene sees to that.
void ProductSceneHandler::StoreBackPressed() {
    TULKApplication::LoadLevel(platform::PlayerPrefs::GetString("ProductBackScene"));
}

}  // namespace railsite

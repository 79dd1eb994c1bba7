/*
 * Keeps one shared identifiers object, created on first access from the asset or from
 * placeholders. Getters and setters both work on that object until the class state is reset.
 */
#include "progress/TULKSettings.h"

#include "platform/core/Resources.h"

namespace railsite {

void TULKSettings::Reflect(platform::TypeBuilder<TULKSettings>& b) {
// Expands to one field registration per list entry, using the member's name as its key, so an
// identifier added to either list is registered without a change here.
#define RAILSITE_TULK_ID_REFLECT(field, placeholder) b.Field(#field, &TULKSettings::field);
    b.Field("Brand", &TULKSettings::Brand);
    RAILSITE_TULK_IDS_BEFORE_DELAY(RAILSITE_TULK_ID_REFLECT)
    b.Field("AD_SHOW_DELAY", &TULKSettings::AD_SHOW_DELAY);
    RAILSITE_TULK_IDS_AFTER_DELAY(RAILSITE_TULK_ID_REFLECT)
    b.Field("STORE_BASE_URL", &TULKSettings::STORE_BASE_URL);
    b.Field("SETTINGS_SERVER_URL", &TULKSettings::SETTINGS_SERVER_URL);
#undef RAILSITE_TULK_ID_REFLECT
}

void TULKSettings::ResetClassState() { instance.reset(); }

TULKSettings& TULKSettings::Instance() {
    if (!instance) instance = platform::Resources::Load<TULKSettings>("TULK Ids");
    if (!instance) instance = std::make_unique<TULKSettings>();
    return *instance;
}

void TULKSettings::SetApplicationBrand(const ApplicationBrand& brand) {
    // The values are copied: the caller's record stays its own.
    Instance().Brand = brand;
}

}  // namespace railsite

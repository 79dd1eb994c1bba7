/*
 * Writes the label once, at Start, so a later change of "SelectedLevel" does not show. With the
 * default prefix, a stored 3 reads "Level 3".
 */
#include "shell/RefreshLevelNoOnStart.h"

#include "platform/core/TypeInfo.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Text.h"

namespace railsite {

void RefreshLevelNoOnStart::Reflect(platform::TypeBuilder<RefreshLevelNoOnStart>& b) {
    b.Field("LevelPrefix", &RefreshLevelNoOnStart::LevelPrefix).Field("Label", &RefreshLevelNoOnStart::Label);
}

void RefreshLevelNoOnStart::Start() {
    Label = GetComponent<platform::Text>();
    if (platform::Text* label = Label.Get())
        label->text = LevelPrefix + std::to_string(platform::PlayerPrefs::GetInt("SelectedLevel"));
}

}  // namespace railsite

/*
 * Keeps the stored index, the active theme object and the lit swatch in step. Awake and Choose
 * both finish in Show, which applies an index without storing it; a swatch change goes through
 * SwatchChanged to Choose. Themes and Swatches are matched by index.
 */
#include "shell/ThemeChoice.h"

#include <algorithm>

#include "platform/core/Debug.h"
#include "platform/core/TypeInfo.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Toggle.h"

namespace railsite {

using platform::PlayerPrefs;

void ThemeChoice::Reflect(platform::TypeBuilder<ThemeChoice>& b) {
    b.Field("Themes", &ThemeChoice::Themes).Field("Swatches", &ThemeChoice::Swatches);
    b.Method("Choose", &ThemeChoice::Choose);
    b.Method("SwatchChanged", &ThemeChoice::SwatchChanged);
}

void ThemeChoice::Awake() {
    // std::clamp needs an upper bound no lower than its 0, so an empty list has to stop here.
    if (Themes.empty()) return;
    const int stored = PlayerPrefs::GetInt("ThemeIndex", 0);
    // With three themes a stored 7 becomes 2; the stored number stays as it was until a theme is
    // chosen.
    const int index = std::clamp(stored, 0, static_cast<int>(Themes.size()) - 1);
    if (index != stored)
        platform::Debug::LogWarning("'ThemeIndex' holds " + std::to_string(stored) +
                                    ", which is no theme; using " + std::to_string(index));
    Show(index);
}

void ThemeChoice::Show(int index) {
    for (size_t i = 0; i < Themes.size(); ++i) {
        if (platform::GameObject* theme = Themes[i].Get()) theme->SetActive(static_cast<int>(i) == index);
    }
    // All off first: turning the chosen one on then leaves its group nothing to switch off.
    for (const auto& swatch : Swatches) {
        if (swatch) swatch->SetIsOnWithoutNotify(false);
    }
    if (index < static_cast<int>(Swatches.size())) {
        if (platform::Toggle* swatch = Swatches[static_cast<size_t>(index)].Get())
            swatch->SetIsOnWithoutNotify(true);
    }
}

void ThemeChoice::Choose(int index) {
    if (index < 0 || index >= static_cast<int>(Themes.size())) return;
    PlayerPrefs::SetInt("ThemeIndex", index);
    Show(index);
}

// The first swatch found on wins; if none is on, the choice stands.
void ThemeChoice::SwatchChanged() {
    for (size_t i = 0; i < Swatches.size(); ++i) {
        if (platform::Toggle* swatch = Swatches[i].Get(); swatch && swatch->isOn)
            return Choose(static_cast<int>(i));
    }
}

}  // namespace railsite

/*
 * Publishes SelectedColorBlock as sixteen floats, four colours of four channels, on each Update.
 * UI_ColorApply rebuilds the colours from the same prefixes and channel letters, so a prefix
 * renamed here must be renamed there too. It reads in LateUpdate, so a block changed before this
 * Update runs is painted in the same frame.
 */
#include "shell/UI_ColorSelector.h"

#include "platform/prefs/PlayerPrefs.h"

namespace railsite {

using platform::PlayerPrefs;

void UI_ColorBlock::Reflect(platform::TypeBuilder<UI_ColorBlock>& b) {
    b.Field("MainColor", &UI_ColorBlock::MainColor)
        .Field("SecondaryColor", &UI_ColorBlock::SecondaryColor)
        .Field("TextColor", &UI_ColorBlock::TextColor)
        .Field("SecondaryTextColor", &UI_ColorBlock::SecondaryTextColor);
}

void UI_ColorSelector::Reflect(platform::TypeBuilder<UI_ColorSelector>& b) {
    b.Field("SelectedColorBlock", &UI_ColorSelector::SelectedColorBlock);
    b.Method("SetColor", &UI_ColorSelector::SetColor);
}

// Selectors share these keys, so if several are active the one updated last in the frame decides
// the theme.
void UI_ColorSelector::Update() {
    SetColorWithPrefix("MainColor", SelectedColorBlock.MainColor);
    SetColorWithPrefix("SecondaryColor", SelectedColorBlock.SecondaryColor);
    SetColorWithPrefix("TextColor", SelectedColorBlock.TextColor);
    SetColorWithPrefix("SecondaryTextColor", SelectedColorBlock.SecondaryTextColor);
}

void UI_ColorSelector::SetColorWithPrefix(const std::string& str, const platform::Color& C) {
    // The store skips unchanged values, so writing every frame costs no disk writes.
    PlayerPrefs::SetFloat(str + "R", C.r);
    PlayerPrefs::SetFloat(str + "G", C.g);
    PlayerPrefs::SetFloat(str + "B", C.b);
    PlayerPrefs::SetFloat(str + "A", C.a);
}

void UI_ColorSelector::SetColor(int) {}

}  // namespace railsite

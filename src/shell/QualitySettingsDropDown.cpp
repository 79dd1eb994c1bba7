/*
 * Links the drop-down's index to the engine's quality level through the "QualityLevel" preference.
 * Start finds the drop-down, fills it if it is empty and selects the stored level; SetValue then
 * stores and applies the selection, as it does after a reset. The index is used directly as the
 * level, so a list authored in the scene has to follow the engine's order.
 */
#include "shell/QualitySettingsDropDown.h"

#include <algorithm>

#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/TypeInfo.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Dropdown.h"

namespace railsite {

using platform::PlayerPrefs;
using platform::QualitySettings;

void QualitySettingsDropDown::Reflect(platform::TypeBuilder<QualitySettingsDropDown>& b) {
    b.Field("Quality", &QualitySettingsDropDown::Quality);
    b.Method("SetInitialValue", &QualitySettingsDropDown::SetInitialValue);
    b.Method("SetValue", &QualitySettingsDropDown::SetValue);
    b.Method("ResetToDefault", &QualitySettingsDropDown::ResetToDefault);
}

void QualitySettingsDropDown::Start() {
    Quality = GetComponent<platform::Dropdown>();
    // A list that already has options is kept. Filling happens before SetInitialValue, which
    // selects an entry by its index.
    if (platform::Dropdown* dropdown = Quality.Get(); dropdown && dropdown->options.empty())
        dropdown->AddOptions(QualitySettings::names());
    SetInitialValue();
}

void QualitySettingsDropDown::SetInitialValue() {
    const int stored = PlayerPrefs::GetInt("QualityLevel", 0);
    // With 6 levels the range is 0 to 5, so a stored 9 becomes 5 and a stored -1 becomes 0. At
    // least one level must exist, or the bounds would cross.
    const int level = std::clamp(stored, 0, QualitySettings::LevelCount() - 1);
    if (level != stored) {
        platform::Debug::LogWarning("'QualityLevel' holds " + std::to_string(stored) +
                                    ", which is no quality level; using " + std::to_string(level));
    }
    // The corrected level reaches the store and the engine by way of the drop-down's value;
    // without a drop-down, SetValue returns early and both stay as they were.
    if (platform::Dropdown* dropdown = Quality.Get()) dropdown->SetValueWithoutNotify(level);
    SetValue();
}

void QualitySettingsDropDown::SetValue() {
    platform::Dropdown* dropdown = Quality.Get();
    if (!dropdown) return;
    PlayerPrefs::SetInt("QualityLevel", dropdown->value);
    QualitySettings::SetQualityLevel(dropdown->value, true);
}

void QualitySettingsDropDown::ResetToDefault() {
    if (platform::Dropdown* dropdown = Quality.Get()) dropdown->SetValueWithoutNotify(1);
    SetValue();
}

}  // namespace railsite

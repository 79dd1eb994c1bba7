#pragma once
// A choice from a list of texts. A click opens the list on top of the whole canvas ("Dropdown
// List": a screen-wide blocker holding "Items/Item N"); clicking an item chooses it, clicking
// anywhere else closes the list.
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

namespace platform {

class Text;

class Dropdown final : public Selectable {
public:
    std::vector<std::string> options;
    /// Index of the chosen option.
    int value = 0;
    /// Runs after every change of value (the new index is in value).
    SceneEvent onValueChanged;
    /// Shows the chosen option's text (optional).
    Ref<Text> captionText;
    /// Height of one row of the open list, reference pixels; 0 uses the control's own height.
    float itemHeight = 0.0f;
    Color itemColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color itemTextColor{0.2f, 0.2f, 0.2f, 1.0f};

    static void Reflect(TypeBuilder<Dropdown>& b);
    void OnEnable() override;
    void OnDisable() override;
    void OnPointerClick(PointerEventData& e) override;

    void SetValue(int index);
    void SetValueWithoutNotify(int index);
    void AddOptions(const std::vector<std::string>& more);
    void ClearOptions();
    /// The caption shows options[value].
    void RefreshShownValue();
    void Show();
    void Hide();
    bool IsExpanded() const { return OpenList() != nullptr; }

    /// An item of the open list was clicked (index -1: the blocker around it).
    void ItemClicked(int index);

private:
    void Apply(int index, bool notify);
    /// The list this control opened (a copy made by Instantiate does not own its original's list).
    GameObject* OpenList() const;
    Ref<GameObject> list_;
};

/// One row of an open drop-down list (index >= 0), or the blocker around the list (index -1).
class DropdownItem final : public Behaviour {
public:
    Ref<Dropdown> owner;
    int index = -1;
    void OnPointerClick(PointerEventData& e) override;
};

}  // namespace platform

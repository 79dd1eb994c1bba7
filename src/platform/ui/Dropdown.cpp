/*
 * Holds a chosen index into a list of texts and builds the open list from ordinary UI objects each
 * time it is shown. A click on the control toggles between Show and Hide; a click on a
 * DropdownItem comes back through ItemClicked, which closes the list and passes a row's index to
 * SetValue. Both setters end in Apply, which clamps the index, refreshes the caption and decides
 * whether listeners run. list_ refers to the open list, but is used through OpenList, which first
 * checks who owns it.
 */
#include "platform/ui/Dropdown.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeInfo.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace platform {

void Dropdown::Reflect(TypeBuilder<Dropdown>& b) {
    b.Base<Selectable>();
    b.Field("options", &Dropdown::options)
        .Field("value", &Dropdown::value)
        .Field("onValueChanged", &Dropdown::onValueChanged)
        .Field("captionText", &Dropdown::captionText)
        .Field("itemHeight", &Dropdown::itemHeight)
        .Field("itemColor", &Dropdown::itemColor)
        .Field("itemTextColor", &Dropdown::itemTextColor);
    b.Method("SetValue", &Dropdown::SetValue);
    b.Method("SetValueWithoutNotify", &Dropdown::SetValueWithoutNotify);
    b.Method("Show", &Dropdown::Show);
    b.Method("Hide", &Dropdown::Hide);
    b.Method("RefreshShownValue", &Dropdown::RefreshShownValue);
}

void Dropdown::OnEnable() {
    Selectable::OnEnable();
    RefreshShownValue();
}

void Dropdown::OnDisable() {
    // The list sits under the root canvas, not under this object, so disabling the control would
    // not take it away.
    Hide();
    Selectable::OnDisable();
}

void Dropdown::SetValue(int index) {
    Apply(index, true);
}

void Dropdown::SetValueWithoutNotify(int index) {
    Apply(index, false);
}

void Dropdown::Apply(int index, bool notify) {
    const int last = static_cast<int>(options.size()) - 1;
    // With three options, 7 becomes 2 and -4 becomes 0. With no options the index is 0, which the
    // caption shows as empty text.
    index = last < 0 ? 0 : Mathf::Clamp(index, 0, last);
    const bool changed = index != value;
    value = index;
    RefreshShownValue();
    // Comes last so that listeners see the new value and caption; choosing the current option
    // again does not notify.
    if (changed && notify) onValueChanged.Invoke();
}

void Dropdown::AddOptions(const std::vector<std::string>& more) {
    options.insert(options.end(), more.begin(), more.end());
    // Added texts can bring value into range, as when the first options arrive in an empty list.
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    value = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    Text* caption = captionText.Get();
    if (!caption) return;
    // value is a public field that can be set without Apply, so its range is checked again here.
    caption->text = value >= 0 && value < static_cast<int>(options.size()) ? options[value] : std::string();
}

void Dropdown::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    if (IsExpanded())
        Hide();
    else
        Show();
}

void Dropdown::Show() {
    if (IsExpanded() || !isActiveAndEnabled()) return;
    Canvas* root = nullptr;
    if (auto* rt = GetComponent<RectTransform>()) root = rt->GetRootCanvas();
    if (!root) return;
    const ScreenRect own = GetComponent<RectTransform>()->GetScreenRect();
    const float scale = root->ScaleFactor();

    // The list lives under the root canvas so that its blocker can cover the whole screen, and
    // sorts on its own so that it draws over everything else of that canvas.
    GameObject* list = GameObject::Create("Dropdown List", root->transform());
    auto* listRect = list->AddComponent<RectTransform>();
    listRect->anchorMin = Vector2(0.0f, 0.0f);
    listRect->anchorMax = Vector2(1.0f, 1.0f);
    listRect->sizeDelta = Vector2(0.0f, 0.0f);
    auto* listCanvas = list->AddComponent<Canvas>();
    listCanvas->overrideSorting = true;
    listCanvas->sortingOrder = root->sortingOrder + 30000;
    // The invisible image gives the blocker a surface for the pointer to hit.
    list->AddComponent<Image>()->color = Color::Clear();
    auto* blocker = list->AddComponent<DropdownItem>();
    blocker->owner = this;
    blocker->index = -1;

    // The control's rectangle is in screen pixels, while the layout uses reference pixels: at
    // scale 1.5 a control 60 pixels high gives rows of 40.
    const float rowHeight = itemHeight > 0.0f ? itemHeight : own.height / scale;
    const float width = own.width / scale;
    GameObject* items = GameObject::Create("Items", list->transform());
    auto* itemsRect = items->AddComponent<RectTransform>();
    itemsRect->anchorMin = itemsRect->anchorMax = Vector2(0.0f, 0.0f);
    itemsRect->pivot = Vector2(0.0f, 1.0f);  // hangs below the control
    itemsRect->anchoredPosition = Vector2(own.x / scale, own.y / scale);
    itemsRect->sizeDelta = Vector2(width, rowHeight * static_cast<float>(options.size()));
    for (size_t i = 0; i < options.size(); ++i) {
        GameObject* row = GameObject::Create("Item " + std::to_string(i), items->transform());
        auto* rowRect = row->AddComponent<RectTransform>();
        rowRect->anchorMin = Vector2(0.0f, 1.0f);
        rowRect->anchorMax = Vector2(1.0f, 1.0f);
        rowRect->pivot = Vector2(0.5f, 1.0f);
        rowRect->sizeDelta = Vector2(0.0f, rowHeight);
        // Rows hang from the top edge, so with a height of 40, row 2 starts 80 below it.
        rowRect->anchoredPosition = Vector2(0.0f, -rowHeight * static_cast<float>(i));
        auto* background = row->AddComponent<Image>();
        background->color = itemColor;
        if (static_cast<int>(i) == value)
            background->color =
                Color(itemColor.r * 0.85f, itemColor.g * 0.85f, itemColor.b * 0.85f, itemColor.a);
        auto* item = row->AddComponent<DropdownItem>();
        item->owner = this;
        item->index = static_cast<int>(i);

        GameObject* label = GameObject::Create("Label", row->transform());
        auto* labelRect = label->AddComponent<RectTransform>();
        labelRect->anchorMin = Vector2(0.0f, 0.0f);
        labelRect->anchorMax = Vector2(1.0f, 1.0f);
        labelRect->sizeDelta = Vector2(-20.0f, 0.0f);
        auto* text = label->AddComponent<Text>();
        text->text = options[i];
        text->color = itemTextColor;
        text->alignment = TextAnchor::MiddleLeft;
        // The label must not take the pointer, so that the row behind it, which carries the
        // DropdownItem, is what gets hit.
        text->raycastTarget = false;
        if (Text* caption = captionText.Get()) text->fontSize = caption->fontSize;
    }
    list_ = list;
}

GameObject* Dropdown::OpenList() const {
    GameObject* list = list_.Get();
    if (!list) return nullptr;
    // The blocker's owner tells whose list this is. In a copied control, list_ may point at the
    // original's list; that blocker names the original, so the copy counts as closed and its Hide
    // leaves the list alone.
    auto* blocker = list->GetComponent<DropdownItem>();
    return blocker && blocker->owner == this ? list : nullptr;
}

void Dropdown::Hide() {
    if (GameObject* list = OpenList()) {
        // Deactivating first takes the list off the screen at once, whenever Destroy takes effect.
        list->SetActive(false);
        Destroy(list);
    }
    list_.Reset();
}

void Dropdown::ItemClicked(int index) {
    // Closing before SetValue means onValueChanged listeners find the list already gone. Index -1,
    // from the blocker, only closes it.
    Hide();
    if (index >= 0) SetValue(index);
}

void DropdownItem::OnPointerClick(PointerEventData&) {
    if (Dropdown* d = owner.Get()) d->ItemClicked(index);
}

}  // namespace platform

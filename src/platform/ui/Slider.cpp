/*
 * Keeps a number inside a range, moves the fill and handle anchors to match it, and turns pointer
 * positions into new values. A press or drag is mapped to a 0..1 fraction, then to the range, and
 * ends in Apply, as the setters do; Apply is where the value is limited, stored, shown and
 * announced. The minimum may be larger than the maximum, which flips the direction of growth.
 */
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeInfo.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace platform {

void Slider::Reflect(TypeBuilder<Slider>& b) {
    b.Base<Selectable>();
    b.Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("value", &Slider::value)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Enum("direction", &Slider::direction, {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"})
        .Field("onValueChanged", &Slider::onValueChanged)
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect);
    b.Method("SetValue", &Slider::SetValue);
    b.Method("SetValueWithoutNotify", &Slider::SetValueWithoutNotify);
    b.Method("SetNormalizedValue", &Slider::SetNormalizedValue);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Brings a value set directly in the field into range without running onValueChanged.
    Apply(value, false);
    UpdateVisuals();
}

void Slider::SetValue(float v) {
    Apply(v, true);
}

void Slider::SetValueWithoutNotify(float v) {
    Apply(v, false);
}

void Slider::Apply(float v, bool notify) {
    const float low = std::min(minValue, maxValue), high = std::max(minValue, maxValue);
    v = Mathf::Clamp(v, low, high);
    if (wholeNumbers) v = std::round(v);
    const bool changed = v != value;
    // Stored and shown before the event, since handlers get no argument and read the new value
    // from the field.
    value = v;
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke();
}

// Equal bounds give 0 rather than a division by zero. Swapped bounds work as well: 20 to 10 with
// value 15 gives -5 / -10 = 0.5.
float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0.0f;
    return Mathf::Clamp01((value - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float t) {
    SetValue(minValue + (maxValue - minValue) * Mathf::Clamp01(t));
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    const bool vertical =
        direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    const bool reversed =
        direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    const int axis = vertical ? 1 : 0;
    if (RectTransform* fill = fillRect.Get()) {
        Vector2 lo = fill->anchorMin, hi = fill->anchorMax;
        // Only the sliding axis is touched. At t = 0.25 the fill spans 0 to 0.25, or 0.75 to 1
        // when reversed.
        lo[axis] = reversed ? 1.0f - t : 0.0f;
        hi[axis] = reversed ? 1.0f : t;
        fill->anchorMin = lo;
        fill->anchorMax = hi;
    }
    if (RectTransform* handle = handleRect.Get()) {
        Vector2 lo = handle->anchorMin, hi = handle->anchorMax;
        lo[axis] = hi[axis] = reversed ? 1.0f - t : t;
        handle->anchorMin = lo;
        handle->anchorMax = hi;
    }
}

void Slider::SetFromPointer(const Vector2& screenPoint) {
    RectTransform* area = nullptr;
    // Takes the parent's rectangle of the handle, or else of the fill, because their own
    // rectangles move with the value; the control's own rectangle is the last resort.
    for (RectTransform* r : {handleRect.Get(), fillRect.Get()}) {
        if (!r || area) continue;
        if (Transform* parent = r->transform()->parent())
            area = parent->gameObject()->GetComponent<RectTransform>();
    }
    if (!area) area = GetComponent<RectTransform>();
    if (!area) return;
    const ScreenRect rect = area->GetScreenRect();
    const bool vertical =
        direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    const bool reversed =
        direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    const float extent = vertical ? rect.height : rect.width;
    if (extent <= 0.0f) return;
    // With rect.x 100 and width 200, a pointer at x 150 gives 0.25, or 0.75 when reversed. A drag
    // past either end falls outside 0..1 and is clamped by SetNormalizedValue.
    float t = vertical ? (screenPoint.y - rect.y) / extent : (screenPoint.x - rect.x) / extent;
    if (reversed) t = 1.0f - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
    if (IsInteractable()) SetFromPointer(e.position);
}

}  // namespace platform

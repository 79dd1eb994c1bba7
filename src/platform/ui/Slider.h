#pragma once
// A value between min and max set by pressing or dragging along the control; its fill rectangle
// grows to the value and its handle sits at it.
#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

namespace platform {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider final : public Selectable {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    float value = 0.0f;
    /// Values are rounded to integers.
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    /// Runs after every change of value (the new value is in value).
    SceneEvent onValueChanged;
    /// Stretched from the start to the value (its anchors are set).
    Ref<RectTransform> fillRect;
    /// Placed at the value (its anchors are set); the pointer maps onto its parent's rectangle.
    Ref<RectTransform> handleRect;

    static void Reflect(TypeBuilder<Slider>& b);
    void OnEnable() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;

    /// Sets the value (clamped, rounded when wholeNumbers); onValueChanged runs when it changed.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    /// The value as 0..1 of the range.
    float normalizedValue() const;
    void SetNormalizedValue(float t);

private:
    void Apply(float v, bool notify);
    void UpdateVisuals();
    void SetFromPointer(const Vector2& screenPoint);
};

}  // namespace platform

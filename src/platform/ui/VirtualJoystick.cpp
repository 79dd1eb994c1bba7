#include "platform/ui/VirtualJoystick.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/InputState.h"
#include "platform/core/TypeInfo.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIGraph.h"

namespace platform {

void VirtualJoystick::Reflect(TypeBuilder<VirtualJoystick>& b) {
    b.Base<Graphic>();
    b.Field("handle", &VirtualJoystick::handle)
        .Field("handleRange", &VirtualJoystick::handleRange)
        .Field("deadZone", &VirtualJoystick::deadZone)
        .Field("gamepadStick", &VirtualJoystick::gamepadStick);
}

float VirtualJoystick::GetAxis(const std::string& axis) const {
    if (axis == "Horizontal") return value_.x;
    if (axis == "Vertical") return value_.y;
    return 0.0f;
}

void VirtualJoystick::OnPointerDown(PointerEventData& e) {
    // The finger that took the stick keeps it; others that land on it do nothing.
    if (touched_) return;
    touched_ = true;
    owner_ = e.pointerId;
    Follow(e.position);
}

void VirtualJoystick::OnDrag(PointerEventData& e) {
    if (touched_ && e.pointerId == owner_) Follow(e.position);
}

void VirtualJoystick::OnPointerUp(PointerEventData& e) {
    if (!touched_ || e.pointerId != owner_) return;
    touched_ = false;
    SetValue({0.0f, 0.0f});
}

void VirtualJoystick::OnDisable() {
    touched_ = false;
    SetValue({0.0f, 0.0f});
}

void VirtualJoystick::Update() {
    if (touched_ || gamepadStick.empty()) return;
    // The left stick arrives on "Horizontal"/"Vertical", the right one on axes of its own; the keys
    // the input bindings give each stick join them there.
    const bool left = gamepadStick == "Left";
    if (!left && gamepadStick != "Right") return;
    const float x = Input::GetAxis(left ? "Horizontal" : "Right Stick X");
    const float y = Input::GetAxis(left ? "Vertical" : "Right Stick Y");
    SetValue({x, y});
}

void VirtualJoystick::Draw(const UIDrawContext& ctx, std::vector<UiItem>& out) const {
    UiImage disc;
    disc.rect = ctx.rect;
    disc.color = DrawColor();
    disc.color.a *= ctx.groupAlpha;
    if (disc.color.a <= 0.0f) return;
    disc.cornerRadius = 0.5f * std::min(ctx.rect.width, ctx.rect.height);
    out.emplace_back(disc);
}

void VirtualJoystick::Follow(const Vector2& screenPoint) {
    UIFrame frame;
    UIGraph::FrameOf(*gameObject(), frame);
    const ScreenRect ring = frame.ScreenRectangle();
    const Vector2 centre(ring.x + ring.width * 0.5f, ring.y + ring.height * 0.5f);
    const Vector2 reach = Vector2(ring.width, ring.height) * 0.5f * handleRange;
    if (reach.x <= 0.0f || reach.y <= 0.0f) return;
    SetValue((screenPoint - centre) / reach);
}

void VirtualJoystick::SetValue(const Vector2& v) {
    Vector2 clamped = v;
    const float length = std::sqrt(clamped.x * clamped.x + clamped.y * clamped.y);
    if (length > 1.0f) clamped /= length;
    if (length < deadZone || length == 0.0f) clamped = Vector2(0.0f, 0.0f);
    value_ = clamped;

    // The thumb sits at the deflection within the ring, in the ring's own units (it is anchored at
    // the ring's centre).
    RectTransform* thumb = nullptr;
    if (GameObject* h = handle.Get()) thumb = h->GetComponent<RectTransform>();
    if (!thumb) return;
    UIFrame frame;
    UIGraph::FrameOf(*gameObject(), frame);
    thumb->anchoredPosition = value_ * frame.size * 0.5f * handleRange;
}

}  // namespace platform

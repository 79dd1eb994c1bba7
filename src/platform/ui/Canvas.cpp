/*
 * Keeps a registry of enabled canvases and works out how many screen pixels one reference pixel
 * covers. OnEnable and OnDisable maintain the registry, and Enabled filters it again on request,
 * handing out raw pointers that are a snapshot for immediate use. The scale is computed from the
 * current Screen size on each call, so a resize needs no notification.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeInfo.h"

namespace platform {

namespace {
std::vector<Ref<Canvas>>& Registry() {
    static std::vector<Ref<Canvas>> list;
    return list;
}
}  // namespace

void Canvas::Reflect(TypeBuilder<Canvas>& b) {
    b.Field("sortingOrder", &Canvas::sortingOrder)
        .Field("overrideSorting", &Canvas::overrideSorting)
        .Enum("uiScaleMode", &Canvas::uiScaleMode, {"ConstantPixelSize", "ScaleWithScreenSize"})
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("scaleFactor", &Canvas::scaleFactor);
}

void Canvas::OnEnable() {
    Registry().push_back(this);
}

void Canvas::OnDisable() {
    auto& list = Registry();
    list.erase(
        std::remove_if(list.begin(), list.end(), [this](const Ref<Canvas>& c) { return !c || c == this; }),
        list.end());
}

std::vector<Canvas*> Canvas::Enabled() {
    auto& list = Registry();
    list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<Canvas>& c) { return !c; }), list.end());
    std::vector<Canvas*> out;
    for (auto& c : list) {
        if (Canvas* canvas = c.Get(); canvas && canvas->isActiveAndEnabled()) out.push_back(canvas);
    }
    return out;
}

float Canvas::ScaleFactor() const {
    if (uiScaleMode == CanvasScaleMode::ConstantPixelSize) return scaleFactor > 0.0f ? scaleFactor : 1.0f;
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || Screen::width <= 0 ||
        Screen::height <= 0)
        return 1.0f;
    // Blending logarithms lets opposite ratios cancel. For a 1280 x 720 reference, a 2560 x 360
    // screen gives logs of 1 and -1, so a match of 0.5 yields scale 1, where averaging the ratios
    // 2 and 0.5 would give 1.25.
    const float logW = std::log2(static_cast<float>(Screen::width) / referenceResolution.x);
    const float logH = std::log2(static_cast<float>(Screen::height) / referenceResolution.y);
    const float match = Mathf::Clamp01(matchWidthOrHeight);
    return std::exp2(logW + (logH - logW) * match);
}

bool Canvas::isRootCanvas() const {
    // Starts at the parent, since this object's own canvas must not count.
    for (GameObject* go = gameObject()->parentObject(); go; go = go->parentObject()) {
        if (go->GetComponent<Canvas>()) return false;
    }
    return true;
}

}  // namespace platform

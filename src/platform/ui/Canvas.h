#pragma once
// The root of a UI tree drawn over the 3D view. It scales a reference resolution to the screen: at
// the reference size one reference pixel is one screen pixel. A canvas under another canvas is part
// of it unless it overrides the sorting order (a drop-down list on top of everything).
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Maths.h"

namespace platform {

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class Canvas final : public Behaviour {
public:
    /// Canvases draw in this order (higher on top); equal orders follow the hierarchy.
    int sortingOrder = 0;
    /// A nested canvas sorts on its own only when this is set.
    bool overrideSorting = false;
    CanvasScaleMode uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
    /// Layout size in reference pixels, usually 1280 x 720.
    Vector2 referenceResolution{1280.0f, 720.0f};
    /// 0 follows the screen's width, 1 its height, between blends them (logarithmically).
    float matchWidthOrHeight = 0.0f;
    /// Screen pixels per reference pixel in ConstantPixelSize mode, usually 1.
    float scaleFactor = 1.0f;

    static void Reflect(TypeBuilder<Canvas>& b);
    void OnEnable() override;
    void OnDisable() override;

    /// Screen pixels per reference pixel for the current Screen size, e.g. 1.5 for 1920 x 1080.
    float ScaleFactor() const;
    /// No canvas above this one.
    bool isRootCanvas() const;
    /// Draws and sorts as a canvas of its own (a root, or a nested one that overrides sorting).
    bool SortsOnItsOwn() const { return overrideSorting || isRootCanvas(); }

    /// Every enabled canvas on an active object.
    static std::vector<Canvas*> Enabled();
};

}  // namespace platform

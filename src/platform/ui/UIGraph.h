#pragma once
// The walk over the active canvases that everything else in the UI shares: where each rectangle is
// on screen, which graphics are drawn in which order (canvas sortingOrder, then hierarchy order,
// parents before children, later siblings on top), the pointer raycast and the draw list.
#include <vector>

#include "platform/core/Maths.h"
#include "platform/render/RenderFrame.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"

namespace platform {

class Canvas;
class GameObject;

/// Where one UI object lies: its pivot in canvas space and its own rectangle around that pivot.
struct UIFrame {
    /// Pivot position in reference pixels from the screen's bottom-left corner.
    Vector2 origin{0.0f, 0.0f};
    /// Product of the local scales from the canvas down to this object.
    Vector2 scale{1.0f, 1.0f};
    /// The rectangle relative to the pivot, in the object's own units.
    Vector2 rectMin{0.0f, 0.0f};
    Vector2 size{0.0f, 0.0f};
    /// Screen pixels per reference pixel (the root canvas's scale factor).
    float canvasScale = 1.0f;

    ScreenRect ScreenRectangle() const;
};

/// One graphic to draw, with everything its branch contributes.
struct UIEntry {
    Graphic* graphic = nullptr;
    ScreenRect rect;
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    float scale = 1.0f;
    /// Set below a RectMask2D: only the part inside `clip` (screen pixels) is drawn and hit.
    bool clipped = false;
    ScreenRect clip;
};

class UIGraph {
public:
    /// Every enabled graphic of the active canvases, in painter's order. Runs the layout groups
    /// and places every rectangle on the way.
    static void Build(std::vector<UIEntry>& out);
    /// Raycast targets under `screenPoint`, top-most first (depth: larger is nearer).
    static void Raycast(const Vector2& screenPoint, std::vector<RaycastResult>& results);
    /// Draw items of every active canvas in painter's order.
    static void Collect(std::vector<UiItem>& out, const SpriteTextureLookup& textures);

    /// The frame of one object, computed from its topmost canvas down.
    static void FrameOf(const GameObject& object, UIFrame& out);
    /// The topmost canvas above `object` (itself included), or null.
    static Canvas* RootCanvasOf(const GameObject& object);
    /// False when a CanvasGroup above `object` (itself included) turns interaction off.
    static bool GroupsAllowInteraction(const GameObject& object);
};

/// The UI's draw items for the render frame, in painter's order (`UIGraph::Collect`).
void CollectUI(std::vector<UiItem>& out, const SpriteTextureLookup& textures = {});

}  // namespace platform

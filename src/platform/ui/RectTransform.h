#pragma once
// The rectangle of a UI object, next to its Transform: anchors in the parent's rectangle, a pivot,
// the pivot's offset from the anchors and the size beyond the anchors, all in reference pixels (the
// canvas's units). The Transform's local position is kept equal to where the pivot sits in the
// parent, so code and animations that move the Transform move the rectangle too.
#include "platform/core/Component.h"
#include "platform/core/Maths.h"
#include "platform/render/RenderFrame.h"

namespace platform {

class Canvas;

class RectTransform final : public Component {
public:
    /// Corners of the anchor box as fractions of the parent's rectangle; (0.5, 0.5) anchors at its
    /// centre, (0, 0)-(1, 1) stretches over it.
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    /// Point the rectangle is placed and scaled about, as a fraction of its own size; (0.5, 0.5) centre.
    Vector2 pivot{0.5f, 0.5f};
    /// Offset of the pivot from its anchor point, reference pixels.
    Vector2 anchoredPosition{0.0f, 0.0f};
    /// Size minus the anchor box's size, reference pixels (the plain size when the anchors meet).
    Vector2 sizeDelta{100.0f, 100.0f};

    static void Reflect(TypeBuilder<RectTransform>& b);

    /// The rectangle in screen pixels, origin bottom-left (canvas scaling and every parent's scale
    /// applied). Outside a canvas the parent counts as an empty rectangle at the origin.
    ScreenRect GetScreenRect() const;
    /// The rectangle in its own units relative to its pivot (x, y: bottom-left corner), e.g.
    /// (-50, -50, 100, 100) for a centred 100 x 100 rectangle.
    ScreenRect rect() const;
    /// The topmost canvas above this object (itself included), or null.
    Canvas* GetRootCanvas() const;

    void SetAnchoredPosition(const Vector2& p) { anchoredPosition = p; }
    void SetSizeDelta(const Vector2& s) { sizeDelta = s; }

    /// Places the pivot: called by the layout walk with the anchor reference point in the parent's
    /// units. The Transform wins when something moved it since the last call; otherwise the
    /// anchored position does. Returns the pivot's position in the parent.
    Vector2 SyncLocalPosition(const Vector2& anchorReference);
    /// The next placement takes the anchored position even when the Transform moved (layout groups).
    void PreferAnchoredPosition() { synced_ = false; }

private:
    Vector2 written_{0.0f, 0.0f};  // the local x, y this component last wrote
    bool synced_ = false;
};

}  // namespace platform

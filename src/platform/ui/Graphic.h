#pragma once
// Something the UI draws: a colour, and whether pointer raycasts can hit it.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Maths.h"
#include "platform/render/RenderFrame.h"

namespace platform {

/// What a graphic needs to emit its draw items.
struct UIDrawContext {
    /// The graphic's rectangle in screen pixels, origin bottom-left.
    ScreenRect rect;
    /// Product of the CanvasGroup alphas above it, 0..1.
    float groupAlpha = 1.0f;
    /// Screen pixels per reference pixel (canvas scale times the objects' own scale), usually 1..2.
    float scale = 1.0f;
    const SpriteTextureLookup* textures = nullptr;
};

class Graphic : public Behaviour {
public:
    Color color = Color::White();
    /// Pointer raycasts stop at this graphic.
    bool raycastTarget = true;
    static void Reflect(TypeBuilder<Graphic>& b);

    /// Multiplied onto `color` when drawn; a Selectable sets it from its state colours.
    void SetTint(const Color& tint) { tint_ = tint; }
    const Color& tint() const { return tint_; }
    /// Extra alpha 0..1 applied when drawn (a Toggle fades its check mark this way), 1 by default.
    void SetFadeAlpha(float alpha) { fadeAlpha_ = alpha; }
    float fadeAlpha() const { return fadeAlpha_; }
    /// color * tint, with the fade alpha applied.
    Color DrawColor() const;

    /// True when `screenPoint` (pixels) hits this graphic drawn in `rect`.
    virtual bool HitTest(const ScreenRect& rect, const Vector2& screenPoint) const;
    /// Appends this graphic's draw items in painter's order.
    virtual void Draw(const UIDrawContext& ctx, std::vector<UiItem>& out) const;

private:
    Color tint_ = Color::White();
    float fadeAlpha_ = 1.0f;
};

/// True when the point lies inside the rectangle (edges included).
bool RectContains(const ScreenRect& rect, const Vector2& point);

}  // namespace platform

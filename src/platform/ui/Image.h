#pragma once
// A coloured rectangle, optionally showing a sprite, optionally filled part-way (progress bars,
// dials). With an alpha hit threshold, pointers pass through the sprite's transparent pixels.
#include <memory>
#include <string>

#include "platform/ui/Graphic.h"

namespace platform {

class Sprite;

enum class ImageType { Simple, Filled };
enum class ImageFillMethod { Horizontal, Vertical, Radial360 };

class Image final : public Graphic {
public:
    /// Picture under <assets>/textures, e.g. "ui/button" or "ui/button.png"; empty: plain colour.
    std::string sprite;
    ImageType type = ImageType::Simple;
    ImageFillMethod fillMethod = ImageFillMethod::Horizontal;
    /// Filled fraction 0..1 (Filled type only).
    float fillAmount = 1.0f;
    /// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;
    /// Pointers hit only pixels whose sprite alpha is at least this, 0..1 (0: the whole rectangle).
    float alphaHitTestMinimumThreshold = 0.0f;
    /// Rounded corners, reference pixels.
    float cornerRadius = 0.0f;

    static void Reflect(TypeBuilder<Image>& b);

    void SetFillAmount(float value) { fillAmount = Mathf::Clamp01(value); }
    /// Shows a picture made in code (a downloaded icon); `sprite` is cleared.
    void SetSprite(std::shared_ptr<const Sprite> picture);
    /// The picture shown (loaded from `sprite` on first use), or null.
    std::shared_ptr<const Sprite> GetSprite() const;
    /// sizeDelta := the picture's pixel size.
    void SetNativeSize();

    bool HitTest(const ScreenRect& rect, const Vector2& screenPoint) const override;
    void Draw(const UIDrawContext& ctx, std::vector<UiItem>& out) const override;

private:
    mutable std::shared_ptr<const Sprite> loaded_;
    mutable std::string loadedName_;
    std::shared_ptr<const Sprite> code_;  // set by SetSprite
};

}  // namespace platform

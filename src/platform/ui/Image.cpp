/*
 * Draws a rectangle with an optional picture and partial fill, and can let pointers through where
 * the picture is transparent. Drawing, hit testing and native sizing all get the picture from
 * GetSprite, which picks between a named sprite and one set from code. Draw emits at most one item
 * and leaves early when nothing would be visible.
 */
#include "platform/ui/Image.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeInfo.h"
#include "platform/render/Sprite.h"
#include "platform/ui/RectTransform.h"

namespace platform {

void Image::Reflect(TypeBuilder<Image>& b) {
    b.Base<Graphic>();
    b.Field("sprite", &Image::sprite)
        // "type" already names the component in scene files.
        .Enum("imageType", &Image::type, {"Simple", "Filled"})
        .Enum("fillMethod", &Image::fillMethod, {"Horizontal", "Vertical", "Radial360"})
        .Field("fillAmount", &Image::fillAmount)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("alphaHitTestMinimumThreshold", &Image::alphaHitTestMinimumThreshold)
        .Field("cornerRadius", &Image::cornerRadius);
    b.Method("SetFillAmount", &Image::SetFillAmount);
    b.Method("SetNativeSize", &Image::SetNativeSize);
}

void Image::SetSprite(std::shared_ptr<const Sprite> picture) {
    code_ = std::move(picture);
    // GetSprite prefers a name over the picture set here, so a name left in place would hide it.
    // Assigning `sprite` later brings the named picture back.
    sprite.clear();
}

std::shared_ptr<const Sprite> Image::GetSprite() const {
    if (sprite.empty()) return code_;
    // `sprite` is a public field that can change without notice, so the name last loaded is
    // compared on each call. The cache members are mutable because Draw and HitTest are const.
    if (!loaded_ || loadedName_ != sprite) {
        loaded_ = Sprite::Load(sprite);
        loadedName_ = sprite;
    }
    return loaded_;
}

void Image::SetNativeSize() {
    auto picture = GetSprite();
    auto* rt = GetComponent<RectTransform>();
    if (!picture || !rt) return;
    // This equals the shown size only while the anchors meet; with stretched anchors it is added
    // to the anchor box.
    rt->sizeDelta = Vector2(static_cast<float>(picture->width), static_cast<float>(picture->height));
}

bool Image::HitTest(const ScreenRect& rect, const Vector2& screenPoint) const {
    if (!RectContains(rect, screenPoint)) return false;
    if (alphaHitTestMinimumThreshold <= 0.0f) return true;
    auto picture = GetSprite();
    // With no real picture to sample, the whole rectangle counts as hit. The size checks also keep
    // the divisions below from dividing by zero.
    if (!picture || picture->placeholder || rect.width <= 0.0f || rect.height <= 0.0f) return true;
    // The point becomes a fraction of the rectangle from its bottom-left corner: x = 150 in a
    // rectangle from 100, 200 wide, gives u = 0.25. Partial fill and rounded corners play no part
    // in the test.
    const float u = (screenPoint.x - rect.x) / rect.width;
    const float v = (screenPoint.y - rect.y) / rect.height;
    return picture->AlphaAt(u, v) >= alphaHitTestMinimumThreshold;
}

void Image::Draw(const UIDrawContext& ctx, std::vector<UiItem>& out) const {
    UiImage item;
    item.rect = ctx.rect;
    item.color = DrawColor();
    item.color.a *= ctx.groupAlpha;
    if (item.color.a <= 0.0f) return;
    if (auto picture = GetSprite()) {
        if (picture->placeholder) {
            // A placeholder shows as plain magenta, keeping only the computed alpha, so it still
            // fades with its group.
            item.color = Color(Color::Magenta().r, Color::Magenta().g, Color::Magenta().b, item.color.a);
        } else if (ctx.textures && *ctx.textures) {
            item.texture = (*ctx.textures)(*picture);
        }
    }
    if (type == ImageType::Filled) {
        switch (fillMethod) {
            case ImageFillMethod::Horizontal:
                item.fillMethod = FillMethod::Horizontal;
                break;
            case ImageFillMethod::Vertical:
                item.fillMethod = FillMethod::Vertical;
                break;
            case ImageFillMethod::Radial360:
                item.fillMethod = FillMethod::Radial360;
                break;
        }
        // The field can be set directly, past SetFillAmount's clamp, so it is clamped again here.
        item.fillAmount = Mathf::Clamp01(fillAmount);
        if (item.fillAmount <= 0.0f) return;
        item.fillOrigin = fillOrigin;
        item.fillClockwise = fillClockwise;
    }
    // The radius is in reference pixels and the item in screen pixels: 8 at scale 1.5 becomes 12.
    item.cornerRadius = cornerRadius * ctx.scale;
    out.emplace_back(item);
}

}  // namespace platform

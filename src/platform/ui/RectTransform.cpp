/*
 * Keeps a UI rectangle's anchored position and its Transform's local position in step, and answers
 * screen and local rectangle queries through UIGraph. The queries build a fresh frame on each call
 * instead of storing one.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/Transform.h"
#include "platform/core/TypeInfo.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIGraph.h"

namespace platform {

void RectTransform::Reflect(TypeBuilder<RectTransform>& b) {
    b.Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta);
}

Vector2 RectTransform::SyncLocalPosition(const Vector2& anchorReference) {
    Transform* t = transform();
    Vector3 local = t->localPosition();
    const Vector2 current(local.x, local.y);
    // A position other than the one last written means something else moved the Transform. With
    // the anchor reference at (50, 50) and the Transform now at (80, 50), anchoredPosition becomes
    // (30, 0). Before the first sync there is nothing to compare with, so anchoredPosition wins.
    if (synced_ && current != written_) {
        anchoredPosition = current - anchorReference;
    } else {
        const Vector2 wanted = anchorReference + anchoredPosition;
        if (wanted != current) t->SetLocalPosition({wanted.x, wanted.y, local.z});
    }
    // Read back from the Transform, so the exact comparison in the next call uses the value it
    // really holds.
    written_ = Vector2(t->localPosition().x, t->localPosition().y);
    synced_ = true;
    return written_;
}

ScreenRect RectTransform::GetScreenRect() const {
    UIFrame frame;
    UIGraph::FrameOf(*gameObject(), frame);
    return frame.ScreenRectangle();
}

ScreenRect RectTransform::rect() const {
    UIFrame frame;
    UIGraph::FrameOf(*gameObject(), frame);
    return {frame.rectMin.x, frame.rectMin.y, frame.size.x, frame.size.y};
}

Canvas* RectTransform::GetRootCanvas() const {
    return UIGraph::RootCanvasOf(*gameObject());
}

}  // namespace platform

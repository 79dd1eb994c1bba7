// Sections: frames | ordering of canvases | the walk | raycast and draw list.
#include "platform/ui/UIGraph.h"

#include <algorithm>
#include <cmath>
#include <variant>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/FocusNavigation.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace platform {

// ---- frames ----------------------------------------------------------------------------------

ScreenRect UIFrame::ScreenRectangle() const {
    const Vector2 min = origin + scale * rectMin;
    const Vector2 extent = scale * size;
    ScreenRect r{min.x * canvasScale, min.y * canvasScale, extent.x * canvasScale, extent.y * canvasScale};
    // A negative scale mirrors the rectangle; keep it well-formed.
    if (r.width < 0) {
        // With origin 200, scale -1, rectMin -50, size 100 and canvasScale 2, x starts at 500 with
        // width -200 and becomes 300 with width 200.
        r.x += r.width;
        r.width = -r.width;
    }
    if (r.height < 0) {
        r.y += r.height;
        r.height = -r.height;
    }
    return r;
}

namespace {

// Centres the pivot on the screen. A 1920x1080 screen at scale factor 2 gives a size of 960x540,
// an origin of (480, 270) and a rectMin of (-480, -270), so the rectangle starts at the screen's
// (0, 0). A RectTransform on the canvas is overwritten on each call.
UIFrame RootFrame(GameObject& canvasObject, const Canvas& canvas) {
    UIFrame f;
    f.canvasScale = canvas.ScaleFactor();
    f.size = Vector2(static_cast<float>(Screen::width), static_cast<float>(Screen::height)) / f.canvasScale;
    f.origin = f.size * 0.5f;
    f.rectMin = -f.size * 0.5f;
    // The canvas's own rectangle always covers the screen; keep its fields telling the truth.
    if (auto* rt = canvasObject.GetComponent<RectTransform>()) {
        rt->anchorMin = rt->anchorMax = rt->pivot = Vector2(0.5f, 0.5f);
        rt->sizeDelta = f.size;
        rt->anchoredPosition = Vector2(0.0f, 0.0f);
    }
    return f;
}

UIFrame ChildFrame(const UIFrame& parent, GameObject& child) {
    UIFrame f;
    f.canvasScale = parent.canvasScale;
    Transform* t = child.transform();
    Vector2 pivotPosition;
    if (auto* rt = child.GetComponent<RectTransform>()) {
        const Vector2 anchorLow = parent.rectMin + rt->anchorMin * parent.size;
        const Vector2 anchorHigh = parent.rectMin + rt->anchorMax * parent.size;
        // The size is the span between the anchors plus sizeDelta. In a parent from -50 to 50,
        // anchors 0.25 and 0.75 lie at -25 and 25; a sizeDelta of 10 gives 60, and with pivot 0.5
        // rectMin is -30.
        f.size = (anchorHigh - anchorLow) + rt->sizeDelta;
        pivotPosition = rt->SyncLocalPosition(anchorLow + (anchorHigh - anchorLow) * rt->pivot);
        f.rectMin = -rt->pivot * f.size;
    } else {
        // A plain object under a canvas takes its parent's rectangle, moved by its local position.
        f.size = parent.size;
        f.rectMin = parent.rectMin;
        pivotPosition = Vector2(t->localPosition().x, t->localPosition().y);
    }
    const Vector3 s = t->localScale();
    // The child's position is scaled by its parents only; its own scale joins the product
    // afterwards, so it affects the child's rectangle and descendants but not its pivot.
    f.origin = parent.origin + parent.scale * pivotPosition;
    f.scale = parent.scale * Vector2(s.x, s.y);
    return f;
}

}  // namespace

Canvas* UIGraph::RootCanvasOf(const GameObject& object) {
    Canvas* root = nullptr;
    for (const GameObject* go = &object; go; go = go->parentObject()) {
        // Each canvas found further up replaces the last, so the topmost wins; disabled canvases
        // count too.
        if (auto* c = go->GetComponent<Canvas>()) root = c;
    }
    return root;
}

// Gathers the chain upwards, then computes downwards, since a frame needs its parent's. For a
// button in a panel on a canvas the chain has three entries: the canvas gets RootFrame, then the
// panel and the button get ChildFrame. Without a canvas, the root object is placed in a default
// frame of size zero. Though object is const, RootFrame still writes to the canvas's
// RectTransform. Layout groups aren't run here.
void UIGraph::FrameOf(const GameObject& object, UIFrame& out) {
    std::vector<GameObject*> chain;  // from the object up to the root canvas (or the root object)
    Canvas* root = RootCanvasOf(object);
    for (GameObject* go = const_cast<GameObject*>(&object); go; go = go->parentObject()) {
        chain.push_back(go);
        if (root && go == root->gameObject()) break;
    }
    UIFrame frame;
    size_t i = chain.size();
    if (root) {
        frame = RootFrame(*root->gameObject(), *root);
        --i;
    }
    while (i-- > 0) frame = ChildFrame(frame, *chain[i]);
    out = frame;
}

// Looks from the object upwards. interactable is tested before ignoreParentGroups, so a group that
// ignores its parents can still block, while a permissive one ends the search and hides any block
// above it. Disabled groups have no say.
bool UIGraph::GroupsAllowInteraction(const GameObject& object) {
    for (const GameObject* go = &object; go; go = go->parentObject()) {
        for (auto& c : go->Components()) {
            auto* g = ComponentCast<CanvasGroup>(c.get());
            if (!g || !g->enabled()) continue;
            if (!g->interactable) return false;
            if (g->ignoreParentGroups) return true;
        }
    }
    return true;
}

// ---- ordering of canvases --------------------------------------------------------------------

namespace {

struct SortedCanvas {
    Canvas* canvas;
    std::vector<int> key;  // root index, then sibling indices: hierarchy order
};

// Keys compare element by element, and a key that is a prefix of another sorts first: a canvas at
// {0, 2} comes before its child at {0, 2, 1}. A root missing from roots gets the index past the
// last one and sorts at the end.
std::vector<int> HierarchyKey(GameObject& object, const std::vector<GameObject*>& roots) {
    std::vector<int> key;
    GameObject* go = &object;
    for (; go->parentObject(); go = go->parentObject()) key.push_back(go->transform()->GetSiblingIndex());
    auto it = std::find(roots.begin(), roots.end(), go);
    key.push_back(static_cast<int>(it - roots.begin()));
    std::reverse(key.begin(), key.end());
    return key;
}

std::vector<SortedCanvas> SortedCanvases() {
    std::vector<SortedCanvas> out;
    std::vector<Canvas*> enabled = Canvas::Enabled();
    if (enabled.empty()) return out;
    const std::vector<GameObject*> roots = Engine::Get().Roots();
    for (Canvas* c : enabled) {
        if (c->SortsOnItsOwn()) out.push_back({c, HierarchyKey(*c->gameObject(), roots)});
    }
    std::stable_sort(out.begin(), out.end(), [](const SortedCanvas& a, const SortedCanvas& b) {
        if (a.canvas->sortingOrder != b.canvas->sortingOrder)
            return a.canvas->sortingOrder < b.canvas->sortingOrder;
        return a.key < b.key;
    });
    return out;
}

// ---- the walk --------------------------------------------------------------------------------

struct GroupState {
    float alpha = 1.0f;
    bool blocks = true;
    bool clipped = false;
    ScreenRect clip;
};

// Spans 0..10 and 20..30 don't meet: x0 is 20 and x1 is 10, so the width is held at 0 instead of
// -10.
ScreenRect Intersection(const ScreenRect& a, const ScreenRect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void ApplyGroups(const GameObject& go, GroupState& state) {
    for (auto& c : go.Components()) {
        auto* g = ComponentCast<CanvasGroup>(c.get());
        if (!g || !g->enabled()) continue;
        // Under a group of alpha 0.5, another at 0.5 gives 0.25, but 0.5 if it ignores its
        // parents: the alpha and blocking gathered above are dropped before its own values apply.
        if (g->ignoreParentGroups) state = GroupState{};
        state.alpha *= Mathf::Clamp01(g->alpha);
        state.blocks = state.blocks && g->blocksRaycasts;
    }
}

/// Alpha and blocking from the groups above a nested canvas.
GroupState InheritedGroups(const GameObject& object) {
    std::vector<const GameObject*> above;
    for (const GameObject* go = object.parentObject(); go; go = go->parentObject()) above.push_back(go);
    GroupState state;
    // Outermost first, so that a group ignoring its parents drops only what lies above it.
    for (auto it = above.rbegin(); it != above.rend(); ++it) ApplyGroups(**it, state);
    return state;
}

// Walk stops at a disabled canvas, but a nested canvas drawn in its own turn starts a separate
// walk and has to look above itself.
bool HiddenByDisabledCanvas(const GameObject& object) {
    for (const GameObject* go = object.parentObject(); go; go = go->parentObject()) {
        if (auto* c = go->GetComponent<Canvas>(); c && !c->enabled()) return true;
    }
    return false;
}

// state is passed by value, so what a branch adds doesn't reach its siblings. An object's graphics
// are added before its children's, which puts children on top.
void Walk(GameObject& go, const UIFrame& frame, GroupState state, std::vector<UIEntry>& out) {
    ApplyGroups(go, state);
    const ScreenRect rect = frame.ScreenRectangle();
    for (auto& c : go.Components()) {
        auto* g = ComponentCast<Graphic>(c.get());
        if (!g || !g->enabled()) continue;
        out.push_back({g, rect, state.alpha, state.blocks, frame.canvasScale * std::abs(frame.scale.y), state.clipped,
                       state.clip});
    }
    // The mask's own graphics are not clipped by it; everything below it is.
    if (auto* mask = go.GetComponent<RectMask2D>(); mask && mask->enabled()) {
        state.clip = state.clipped ? Intersection(state.clip, rect) : rect;
        state.clipped = true;
    }
    Transform* t = go.transform();
    if (t->childCount() == 0) return;
    // Runs before the loop so that the children's frames computed there pick up the layout.
    if (auto* layout = go.GetComponent<HorizontalLayoutGroup>(); layout && layout->enabled())
        layout->SetLayout(frame.rectMin, frame.size);
    for (int i = 0; i < t->childCount(); ++i) {
        GameObject* child = t->GetChild(i)->gameObject();
        if (!child->activeInHierarchy()) continue;
        if (auto* nested = child->GetComponent<Canvas>()) {
            if (!nested->enabled()) continue;
            if (nested->overrideSorting) continue;  // drawn in its own turn
        }
        Walk(*child, ChildFrame(frame, *child), state, out);
    }
}

}  // namespace

void UIGraph::Build(std::vector<UIEntry>& out) {
    out.clear();
    if (!Engine::Current()) return;
    for (const SortedCanvas& sc : SortedCanvases()) {
        GameObject& go = *sc.canvas->gameObject();
        if (sc.canvas->isRootCanvas()) {
            Walk(go, RootFrame(go, *sc.canvas), GroupState{}, out);
        } else {
            if (HiddenByDisabledCanvas(go)) continue;
            UIFrame frame;
            FrameOf(go, frame);
            Walk(go, frame, InheritedGroups(go), out);
        }
    }
}

// ---- raycast and draw list -------------------------------------------------------------------

void UIGraph::Raycast(const Vector2& screenPoint, std::vector<RaycastResult>& results) {
    results.clear();
    std::vector<UIEntry> entries;
    Build(entries);
    // Painter's order read backwards gives the top-most first; the index serves as the depth, so
    // the last of five entries reports 4.
    for (size_t i = entries.size(); i-- > 0;) {
        const UIEntry& e = entries[i];
        if (!e.graphic->raycastTarget || !e.blocksRaycasts) continue;
        if (e.clipped && !RectContains(e.clip, screenPoint)) continue;
        if (!e.graphic->HitTest(e.rect, screenPoint)) continue;
        results.push_back({e.graphic->gameObject(), static_cast<int>(i)});
    }
}

void UIGraph::Collect(std::vector<UiItem>& out, const SpriteTextureLookup& textures) {
    std::vector<UIEntry> entries;
    Build(entries);
    Selectable::RefreshAllTints();
    // The focus ring goes under the focused control's first graphic, so it reads as an outline.
    const GameObject* focus = FocusNavigation::ShownFocus();
    for (const UIEntry& e : entries) {
        if (focus && e.graphic->gameObject() == focus) {
            FocusNavigation::AppendRing(e, out);
            // Cleared so an object with several graphics gets one ring.
            focus = nullptr;
        }
        UIDrawContext ctx;
        ctx.rect = e.rect;
        ctx.groupAlpha = e.alpha;
        ctx.scale = e.scale;
        ctx.textures = textures ? &textures : nullptr;
        const size_t first = out.size();
        e.graphic->Draw(ctx, out);
        if (!e.clipped) continue;
        // One Draw may append several items; those from first onwards are this graphic's, and each
        // gets the clip whichever kind it is.
        for (size_t i = first; i < out.size(); ++i) {
            std::visit(
                [&](auto& item) {
                    item.clipped = true;
                    item.clip = e.clip;
                },
                out[i]);
        }
    }
}

void CollectUI(std::vector<UiItem>& out, const SpriteTextureLookup& textures) {
    UIGraph::Collect(out, textures);
}

}  // namespace platform

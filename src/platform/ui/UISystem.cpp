// Sections: helpers | replay and bot requests | the pointer.
#include "platform/ui/UISystem.h"

#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/InputState.h"
#include "platform/ui/FocusNavigation.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIGraph.h"

namespace platform {

// ---- helpers ---------------------------------------------------------------------------------

namespace {

std::string PathOf(const GameObject* go) {
    std::string path;
    for (; go; go = go->parentObject()) path = "/" + go->name + path;
    return path;
}

bool HasHandler(const GameObject& go, uint32_t hook) {
    for (auto& c : go.Components()) {
        if ((c->Hooks() & hook) && c->isActiveAndEnabled()) return true;
    }
    return false;
}

/// The nearest object from `go` up the hierarchy with an active handler of `hook`.
GameObject* HandlerOf(GameObject* go, uint32_t hook) {
    for (; go; go = go->parentObject()) {
        if (HasHandler(*go, hook)) return go;
    }
    return nullptr;
}

void Send(GameObject* go, uint32_t hook, void (Component::*handler)(PointerEventData&),
          PointerEventData& data) {
    if (!go) return;
    std::vector<Ref<Component>> targets;
    for (auto& c : go->Components()) {
        if (c->Hooks() & hook) targets.emplace_back(c.get());
    }
    for (auto& ref : targets) {
        Component* c = ref.Get();
        if (c && c->isActiveAndEnabled()) (c->*handler)(data);
    }
}

Selectable* SelectableOf(GameObject* go) {
    for (; go; go = go->parentObject()) {
        for (auto& c : go->Components()) {
            if (auto* s = dynamic_cast<Selectable*>(c.get()); s && s->isActiveAndEnabled()) return s;
        }
    }
    return nullptr;
}

bool IsWithin(const GameObject* go, const GameObject* ancestor) {
    for (; go; go = go->parentObject()) {
        if (go == ancestor) return true;
    }
    return false;
}

GameObject* PressHandlerOf(GameObject* go) {
    if (GameObject* h = HandlerOf(go, kHookPointerDown)) return h;
    return HandlerOf(go, kHookPointerClick);
}

}  // namespace

// ---- replay and bot requests -----------------------------------------------------------------

bool UISystem::ResolvePath(const std::string& path, const char* kind, const Vector2& offset, bool report,
                           Vector2& point) {
    const std::string what = std::string("UI ") + kind + " '" + path + "': ";
    GameObject* target = GameObject::Find(path);
    if (!target) {
        if (report) Debug::LogError(what + "no active object at that path");
        return false;
    }
    if (!target->GetComponent<RectTransform>() || !UIGraph::RootCanvasOf(*target)) {
        if (report) Debug::LogError(what + "the object is not a UI object on a canvas");
        return false;
    }
    UIFrame frame;
    UIGraph::FrameOf(*target, frame);
    const ScreenRect r = frame.ScreenRectangle();
    point = Vector2(r.x + r.width * 0.5f, r.y + r.height * 0.5f) + offset * frame.canvasScale;

    // The press goes through the raycast like a player's; say so when it will not reach the object.
    std::vector<RaycastResult> hits;
    UIGraph::Raycast(point, hits);
    if (hits.empty()) {
        if (report) Debug::LogError(what + "nothing the pointer can hit at that point");
        return true;
    }
    GameObject* top = hits.front().gameObject;
    GameObject* handler = PressHandlerOf(target);
    const bool reaches = IsWithin(top, target) || (handler && PressHandlerOf(top) == handler);
    if (!reaches && report) Debug::LogError(what + "covered by '" + PathOf(top) + "'");
    return true;
}

void UISystem::ResolveRequests(InputState& input) {
    const InputFrame& frame = input.Current();
    const uint8_t buttons = frame.buttons;
    if (releasePending_) {
        releasePending_ = false;
        if (!frame.clickPath.empty()) queuedClick_ = frame.clickPath;
        input.OverridePointer(clickPoint_, static_cast<uint8_t>(buttons & ~1u));
        return;
    }
    std::string click = frame.clickPath;
    if (!queuedClick_.empty()) {
        click = queuedClick_;
        queuedClick_.clear();
    }
    if (!click.empty()) {
        Vector2 point = frame.pointer;
        ResolvePath(click, "click", Vector2(0.0f, 0.0f), true, point);
        input.OverridePointer(point, static_cast<uint8_t>(buttons | 1u));
        clickPoint_ = point;
        releasePending_ = true;
        holding_ = false;
        return;
    }
    if (!frame.holdPath.empty()) {
        Vector2 point = holding_ ? holdPoint_ : frame.pointer;
        const bool report = frame.holdPath != reportedHold_;
        ResolvePath(frame.holdPath, "hold", frame.holdOffset, report, point);
        reportedHold_ = frame.holdPath;
        input.OverridePointer(point, static_cast<uint8_t>(buttons | 1u));
        holdPoint_ = point;
        holding_ = true;
        return;
    }
    reportedHold_.clear();
    if (holding_) {
        // The finger lifts where it was held, not wherever the recorded pointer happens to be.
        holding_ = false;
        input.OverridePointer(holdPoint_, buttons);
    }
}

// ---- the pointer -----------------------------------------------------------------------------

void UISystem::SetHovered(Selectable* selectable) {
    Selectable* old = hoveredSelectable_.Get();
    if (old == selectable) return;
    if (old) old->hovered_ = false;
    if (selectable) selectable->hovered_ = true;
    hoveredSelectable_ = selectable;
}

void UISystem::EndPress() {
    if (Selectable* s = pressedSelectable_.Get()) s->pressed_ = false;
    pressedSelectable_.Reset();
    pressObject_.Reset();
    clickObject_.Reset();
    dragObject_.Reset();
    pressing_ = false;
}

void UISystem::RunPointer(InputState& input) {
    const Vector2 position = input.pointer();
    const bool down = input.GetMouseButtonDown(0);
    const bool held = input.GetMouseButton(0);
    const bool up = input.GetMouseButtonUp(0);
    std::vector<RaycastResult> hits;
    UIGraph::Raycast(position, hits);
    GameObject* top = hits.empty() ? nullptr : hits.front().gameObject;
    SetHovered(SelectableOf(top));

    PointerEventData data;
    data.position = position;
    data.delta = position - lastPosition_;
    data.pressPosition = pressPosition_;
    lastPosition_ = position;

    if (down) {
        EndPress();
        pressing_ = true;
        pressPosition_ = data.pressPosition = position;
        GameObject* downHandler = HandlerOf(top, kHookPointerDown);
        GameObject* clickHandler = HandlerOf(top, kHookPointerClick);
        pressObject_ = downHandler ? downHandler : clickHandler;
        clickObject_ = clickHandler;
        dragObject_ = HandlerOf(top, kHookDrag);
        data.pointerPress = pressObject_;

        Selectable* selectable = SelectableOf(top);
        if (selectable && !selectable->IsInteractable()) selectable = nullptr;
        if (EventSystem* events = EventSystem::current())
            events->SetSelectedGameObject(selectable ? selectable->gameObject() : nullptr);
        if (selectable) {
            selectable->pressed_ = true;
            pressedSelectable_ = selectable;
        }
        Send(downHandler, kHookPointerDown, &Component::OnPointerDown, data);
    } else if (held && pressing_ && data.delta != Vector2(0.0f, 0.0f)) {
        data.pointerPress = pressObject_;
        Send(dragObject_.Get(), kHookDrag, &Component::OnDrag, data);
    }

    if (up && pressing_) {
        data.pointerPress = pressObject_;
        GameObject* press = pressObject_.Get();
        GameObject* click = clickObject_.Get();
        EndPress();
        Send(press, kHookPointerUp, &Component::OnPointerUp, data);
        // A click needs the release over the object that took the press.
        if (click && HandlerOf(top, kHookPointerClick) == click)
            Send(click, kHookPointerClick, &Component::OnPointerClick, data);
    }
    Selectable::RefreshAllTints();
}

void UISystem::AfterInput() {
    Engine* engine = Engine::Current();
    if (!engine) return;
    InputState& input = engine->Input();
    ResolveRequests(input);
    RunPointer(input);
    // Keys after the pointer: a click and a key in one frame end with the key's focus.
    FocusNavigation::RunFrame(input);
}

void UISystem::ContributeTo(RenderFrame& frame, const SpriteTextureLookup& textures) {
    CollectUI(frame.ui, textures);
}

void UISystem::SceneUnloading() {
    EndPress();
    hoveredSelectable_.Reset();
    releasePending_ = holding_ = false;
    queuedClick_.clear();
    reportedHold_.clear();
}

}  // namespace platform

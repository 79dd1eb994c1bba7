// Sections: helpers | replay and bot requests | the pointers.
#include "platform/ui/UISystem.h"

#include <algorithm>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/InputState.h"
#include "platform/ui/ControlBinding.h"
#include "platform/ui/FocusNavigation.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIGraph.h"

namespace platform {

// ---- helpers ---------------------------------------------------------------------------------

namespace {

// Climbs from the object to its root and puts each name in front, so "Play" under "Menu" under a
// root "Canvas" gives "/Canvas/Menu/Play". A null object gives an empty path.
std::string PathOf(const GameObject* go) {
    std::string path;
    for (; go; go = go->parentObject()) path = "/" + go->name + path;
    return path;
}

// A handler that is disabled or inactive does not count, so HandlerOf walks past its object to the
// parent.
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
    // The targets are gathered before any handler runs, because a handler may add or remove
    // components and upset a loop over the live list.
    std::vector<Ref<Component>> targets;
    for (auto& c : go->Components()) {
        if (c->Hooks() & hook) targets.emplace_back(c.get());
    }
    for (auto& ref : targets) {
        // Checked again right before the call: an earlier handler may have destroyed or disabled
        // this one.
        Component* c = ref.Get();
        if (c && c->isActiveAndEnabled()) (c->*handler)(data);
    }
}

// Whether the control is interactable is not asked here. A control that is not still ends the
// walk, and RunPointer then drops it instead of pressing a selectable parent.
Selectable* SelectableOf(GameObject* go) {
    for (; go; go = go->parentObject()) {
        for (auto& c : go->Components()) {
            if (auto* s = ComponentCast<Selectable>(c.get()); s && s->isActiveAndEnabled()) return s;
        }
    }
    return nullptr;
}

// An object counts as within itself; a null `go` is within nothing.
bool IsWithin(const GameObject* go, const GameObject* ancestor) {
    for (; go; go = go->parentObject()) {
        if (go == ancestor) return true;
    }
    return false;
}

// A pointer-down handler anywhere up the hierarchy wins over a nearer click handler. RunPointer
// picks its press object by the same rule, so change both together or PointReaches will disagree
// with real presses.
GameObject* PressHandlerOf(GameObject* go) {
    if (GameObject* h = HandlerOf(go, kHookPointerDown)) return h;
    return HandlerOf(go, kHookPointerClick);
}

}  // namespace

// ---- replay and bot requests -----------------------------------------------------------------

bool UISystem::PointReaches(GameObject& target, const Vector2& point, GameObject** cover) {
    if (cover) *cover = nullptr;
    std::vector<RaycastResult> hits;
    UIGraph::Raycast(point, hits);
    if (hits.empty()) return false;
    GameObject* top = hits.front().gameObject;
    GameObject* handler = PressHandlerOf(&target);
    // A label inside a button passes the first test. The second accepts an object outside the
    // target that gives its press to the same handler; the null check keeps two objects without
    // handlers from matching each other.
    if (IsWithin(top, &target) || (handler && PressHandlerOf(top) == handler)) return true;
    if (cover) *cover = top;
    return false;
}

// `point` is written only once the object and its canvas are found, so on failure the caller's
// value stays as the fallback. A covered object is logged but still resolves.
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
    // The offset is scaled from reference units to pixels. A rectangle at x 100, 200 wide, with
    // offset 10 and canvas scale 2 gives x = 100 + 100 + 20 = 220.
    point = Vector2(r.x + r.width * 0.5f, r.y + r.height * 0.5f) + offset * frame.canvasScale;

    // The press goes through the raycast like a player's; say so when it will not reach the object.
    if (!report) return true;
    GameObject* top = nullptr;
    if (!PointReaches(*target, point, &top)) {
        if (top)
            Debug::LogError(what + "covered by '" + PathOf(top) + "'");
        else
            Debug::LogError(what + "nothing the pointer can hit at that point");
    }
    return true;
}

// At most one request acts per frame, in this order: the release owed to the last click, a click,
// a hold, the end of a hold. A click spans two frames, since RunPointer sees a press or release
// only as a change of button bit 0 between frames.
void UISystem::ResolveRequests(InputState& input) {
    const InputFrame& frame = input.Current();
    const uint8_t buttons = frame.buttons;
    if (releasePending_) {
        releasePending_ = false;
        // A click that arrives in the release frame waits one frame. With A requested in frame 1
        // and B in frame 2, A goes down in 1 and up in 2, and B goes down in 3 and up in 4.
        if (!frame.clickPath.empty()) queuedClick_ = frame.clickPath;
        // Bit 0 is cleared even when the frame's own input has it set, so the click does end; the
        // other buttons pass through.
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
        // A hold already under way starts from its last point, so if the object disappears the
        // pointer stays put and does not jump to the frame's own position.
        Vector2 point = holding_ ? holdPoint_ : frame.pointer;
        // Only the first frame of a new path reports. Later frames also skip the extra raycast
        // that looks for a covering object.
        const bool report = frame.holdPath != reportedHold_;
        ResolvePath(frame.holdPath, "hold", frame.holdOffset, report, point);
        reportedHold_ = frame.holdPath;
        input.OverridePointer(point, static_cast<uint8_t>(buttons | 1u));
        holdPoint_ = point;
        holding_ = true;
        return;
    }
    // Forgotten once no hold is asked for, so the same broken path is reported again if it comes
    // back later.
    reportedHold_.clear();
    if (holding_) {
        // The finger lifts where it was held, not wherever the recorded pointer happens to be.
        holding_ = false;
        input.OverridePointer(holdPoint_, buttons);
    }
}

// ---- the pointers ----------------------------------------------------------------------------

GameObject* UISystem::pressedObject() const {
    // Uses the key AfterInput gives the mouse, and looks it up without creating an entry. EndPress
    // clears the reference, so this is null between presses.
    auto it = pointers_.find({Source::Mouse, 0});
    return it == pointers_.end() ? nullptr : it->second.pressObject.Get();
}

void UISystem::SetHovered(Selectable* selectable) {
    Selectable* old = hoveredSelectable_.Get();
    if (old == selectable) return;
    if (old) old->hovered_ = false;
    if (selectable) selectable->hovered_ = true;
    hoveredSelectable_ = selectable;
}

// Sends no events and leaves `held` alone. A caller that still has to notify the pressed objects
// must copy them out first.
void UISystem::EndPress(Pointer& pointer) {
    if (Selectable* s = pointer.pressedSelectable.Get()) {
        // Another finger may still hold the same control.
        const bool stillPressed = std::any_of(pointers_.begin(), pointers_.end(), [&](const auto& entry) {
            return &entry.second != &pointer && entry.second.pressedSelectable.Get() == s;
        });
        if (!stillPressed) s->pressed_ = false;
    }
    pointer.pressedSelectable.Reset();
    pointer.pressObject.Reset();
    pointer.clickObject.Reset();
    pointer.dragObject.Reset();
}

void UISystem::RunPointer(Pointer& pointer, const Vector2& position, bool held, bool selects, GameObject** knownTop) {
    const bool down = held && !pointer.held;
    const bool up = !held && pointer.held;
    pointer.held = held;
    // Only a press and a release need to know what is under the pointer (the walk over the UI is
    // the costly part of a frame's pointers).
    GameObject* top = nullptr;
    // A null `knownTop` means nobody has looked yet; a `knownTop` that points to null means the
    // caller looked and found nothing.
    if (knownTop) {
        top = *knownTop;
    } else if (down || up) {
        std::vector<RaycastResult> hits;
        UIGraph::Raycast(position, hits);
        top = hits.empty() ? nullptr : hits.front().gameObject;
    }

    PointerEventData data;
    data.position = position;
    data.delta = position - pointer.lastPosition;
    data.pressPosition = pointer.pressPosition;
    data.pointerId = pointer.id;
    pointer.lastPosition = position;

    if (down) {
        // Makes sure nothing from an earlier press carries over into this one.
        EndPress(pointer);
        pointer.pressPosition = data.pressPosition = position;
        GameObject* downHandler = HandlerOf(top, kHookPointerDown);
        GameObject* clickHandler = HandlerOf(top, kHookPointerClick);
        // An object that only handles clicks still becomes the press object, so pointerPress is
        // set and the pointer-up goes to it.
        pointer.pressObject = downHandler ? downHandler : clickHandler;
        pointer.clickObject = clickHandler;
        // Chosen at the press and kept until release, so a drag goes on after the pointer leaves
        // the object.
        pointer.dragObject = HandlerOf(top, kHookDrag);
        data.pointerPress = pointer.pressObject;

        Selectable* selectable = SelectableOf(top);
        if (selectable && !selectable->IsInteractable()) selectable = nullptr;
        // A press on empty space or on a control that is not interactable clears the selection.
        // Bound keys pass `selects` as false, so using an on-screen control from the keyboard
        // leaves the focus where it was.
        if (EventSystem* events = EventSystem::current(); events && selects)
            events->SetSelectedGameObject(selectable ? selectable->gameObject() : nullptr);
        if (selectable) {
            selectable->pressed_ = true;
            pointer.pressedSelectable = selectable;
        }
        Send(downHandler, kHookPointerDown, &Component::OnPointerDown, data);
    } else if (held && data.delta != Vector2(0.0f, 0.0f)) {
        // No drag is sent in the frame of the press or of the release; movement in a release frame
        // reaches the pointer-up handler through `delta`.
        data.pointerPress = pointer.pressObject;
        Send(pointer.dragObject.Get(), kHookDrag, &Component::OnDrag, data);
    }

    if (up) {
        data.pointerPress = pointer.pressObject;
        // Copied out because EndPress clears the references. The press ends before the handlers
        // run, so they already find the control released.
        GameObject* press = pointer.pressObject.Get();
        GameObject* click = pointer.clickObject.Get();
        EndPress(pointer);
        Send(press, kHookPointerUp, &Component::OnPointerUp, data);
        // A click needs the release over the object that took the press.
        if (click && HandlerOf(top, kHookPointerClick) == click)
            Send(click, kHookPointerClick, &Component::OnPointerClick, data);
    }
}

void UISystem::AfterInput() {
    Engine* engine = Engine::Current();
    if (!engine) return;
    InputState& input = engine->Input();
    // Must come first: the mouse entry and the hover raycast below read the pointer that a request
    // may replace.
    ResolveRequests(input);

    // This frame's pointers: the mouse, every finger, every bound key that holds a control.
    struct Seen {
        PointerKey key;
        Vector2 position;
        bool held;
    };
    std::vector<Seen> seen;
    const InputFrame& frame = input.Current();
    seen.push_back({{Source::Mouse, 0}, frame.pointer, (frame.buttons & 1u) != 0});
    // A listed finger is always down. Its release shows only as its absence, which the last loop
    // handles.
    for (const TouchPoint& touch : frame.touches) seen.push_back({{Source::Finger, touch.id}, touch.position, true});
    std::vector<ControlBinding::Finger> bound;
    ControlBinding::Fingers(input, bound);
    for (const auto& f : bound) seen.push_back({{Source::Binding, f.key}, f.position, f.held});

    // The mouse needs this raycast every frame for hover, so RunPointer is lent the result and
    // does not walk the UI again.
    std::vector<RaycastResult> hits;
    UIGraph::Raycast(frame.pointer, hits);
    GameObject* underMouse = hits.empty() ? nullptr : hits.front().gameObject;
    SetHovered(SelectableOf(underMouse));

    for (const Seen& s : seen) {
        auto [it, added] = pointers_.try_emplace(s.key);
        // Starting at the current position makes the first delta zero. Ids are not reused: a
        // finger that lifts and returns is a new pointer, which matters to handlers such as
        // VirtualJoystick that remember the id owning them.
        if (added) {
            it->second.id = nextPointerId_++;
            it->second.lastPosition = s.position;
        }
        const bool mouse = s.key.first == Source::Mouse;
        RunPointer(it->second, s.position, s.held, s.key.first != Source::Binding, mouse ? &underMouse : nullptr);
    }
    // A finger that lifted (or a binding that went away) lets go where it last was.
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        const bool present = std::any_of(seen.begin(), seen.end(), [&](const Seen& s) { return s.key == it->first; });
        if (present) {
            ++it;
            continue;
        }
        // Runs the normal release, with its own raycast, so a lifted finger can still click.
        // `selects` has no effect on a release.
        if (it->second.held) RunPointer(it->second, it->second.lastPosition, false, true, nullptr);
        it = it->first.first == Source::Mouse ? std::next(it) : pointers_.erase(it);
    }
    Selectable::RefreshAllTints();
    // Keys after the pointers: a click and a key in one frame end with the key's focus.
    FocusNavigation::RunFrame(input);
}

void UISystem::ContributeTo(RenderFrame& frame, const SpriteTextureLookup& textures) {
    CollectUI(frame.ui, textures);
}

void UISystem::SceneUnloading() {
    // A pointer still down stays down with nothing under it: it presses nothing in the new scene
    // until it is lifted and put down again.
    for (auto& [key, pointer] : pointers_) EndPress(pointer);
    // Requests end with the scene too, so no pending release, queued click or hold carries over
    // into the next one.
    hoveredSelectable_.Reset();
    releasePending_ = holding_ = false;
    queuedClick_.clear();
    reportedHold_.clear();
}

}  // namespace platform

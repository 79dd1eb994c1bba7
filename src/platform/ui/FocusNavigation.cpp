// Sections: registry and back key | candidates | keys | moving, pressing, adjusting | the ring.
#include "platform/ui/FocusNavigation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/InputState.h"
#include "platform/core/Time.h"
#include "platform/core/TypeInfo.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UIGraph.h"

namespace platform {

// ---- registry and back key -------------------------------------------------------------------

namespace {

std::vector<Ref<FocusNavigation>>& Registry() {
    static std::vector<Ref<FocusNavigation>> list;
    return list;
}

// The frame whose back key navigation used up (closing a drop-down list), or -1.
int& BackUsedFrame() {
    static int frame = -1;
    return frame;
}

bool WentDown(const InputState& input, std::initializer_list<const char*> keys) {
    for (const char* k : keys) {
        if (input.GetKeyDown(k)) return true;
    }
    return false;
}

bool BackWentDown(const InputState& input) {
    return WentDown(input, {"escape", "joystick button 1"});
}

Selectable* SelectableOf(GameObject* go) {
    for (; go; go = go->parentObject()) {
        if (auto* s = go->GetComponent<Selectable>(); s && s->isActiveAndEnabled()) return s;
    }
    return nullptr;
}

bool IsWithin(const GameObject* go, const GameObject* ancestor) {
    for (; go; go = go->parentObject()) {
        if (go == ancestor) return true;
    }
    return false;
}

Vector2 Centre(const Selectable& s) {
    const ScreenRect r = s.GetComponent<RectTransform>()->GetScreenRect();
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

}  // namespace

void FocusNavigation::Reflect(TypeBuilder<FocusNavigation>& b) {
    b.Field("roots", &FocusNavigation::roots)
        .Field("firstSelected", &FocusNavigation::firstSelected)
        .Field("focusColor", &FocusNavigation::focusColor)
        .Field("repeatDelay", &FocusNavigation::repeatDelay)
        .Field("repeatInterval", &FocusNavigation::repeatInterval);
}

FocusNavigation* FocusNavigation::current() {
    auto& list = Registry();
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (FocusNavigation* n = it->Get(); n && n->isActiveAndEnabled()) return n;
    }
    return nullptr;
}

void FocusNavigation::OnEnable() {
    auto& list = Registry();
    std::erase_if(list, [](const Ref<FocusNavigation>& n) { return !n; });
    list.push_back(this);
}

void FocusNavigation::OnDisable() {
    std::erase_if(Registry(), [this](const Ref<FocusNavigation>& n) { return !n || n == this; });
    ringShown_ = false;
}

bool FocusNavigation::BackKeyDown() {
    Engine* engine = Engine::Current();
    // While an ad or a dialog holds the game's input, the back key is theirs.
    if (!engine || engine->Input().IsBlocked()) return false;
    return BackWentDown(engine->Input()) && BackUsedFrame() != Time::frameCount;
}

void FocusNavigation::RunFrame(InputState& input) {
    if (FocusNavigation* n = current()) n->Run(input);
}

void FocusNavigation::ResetClassState() {
    BackUsedFrame() = -1;
}

// ---- candidates ------------------------------------------------------------------------------

bool FocusNavigation::TakesFocus(const Selectable& s) const {
    if (!s.IsInteractable() || !s.GetComponent<RectTransform>() || !UIGraph::RootCanvasOf(*s.gameObject()))
        return false;
    if (!roots.empty()) {
        const bool inside = std::any_of(roots.begin(), roots.end(), [&](const Ref<GameObject>& r) {
            return r && r->activeInHierarchy() && IsWithin(s.gameObject(), r.Get());
        });
        if (!inside && !OverTheRoots(s)) return false;
    }
    // Reachable as a finger would reach it: what lies on top at its centre belongs to it. A dialog
    // over the screen thereby keeps the focus to itself.
    std::vector<RaycastResult> hits;
    UIGraph::Raycast(Centre(s), hits);
    return !hits.empty() && SelectableOf(hits.front().gameObject) == &s;
}

bool FocusNavigation::OverTheRoots(const Selectable& s) const {
    // A dialog put over the whole scene on a canvas of its own (the rating prompt, the remote
    // dialogs) must be answerable with keys too, though the roots leave the rest of the screen to
    // the game: it covers the middle of the screen. A corner icon ad does not.
    const Canvas* canvas = UIGraph::RootCanvasOf(*s.gameObject());
    for (const Ref<GameObject>& r : roots) {
        if (r && UIGraph::RootCanvasOf(*r) == canvas) return false;
    }
    std::vector<RaycastResult> hits;
    UIGraph::Raycast(Vector2(Screen::width * 0.5f, Screen::height * 0.5f), hits);
    return !hits.empty() && UIGraph::RootCanvasOf(*hits.front().gameObject) == canvas;
}

std::vector<Selectable*> FocusNavigation::Candidates() const {
    std::vector<Selectable*> out;
    for (Selectable* s : Selectable::AllEnabled()) {
        if (TakesFocus(*s)) out.push_back(s);
    }
    return out;
}

Selectable* FocusNavigation::Focused() const {
    EventSystem* events = EventSystem::current();
    GameObject* go = events ? events->currentSelectedGameObject() : focus_.Get();
    return go ? go->GetComponent<Selectable>() : nullptr;
}

void FocusNavigation::Focus(GameObject* object) {
    if (EventSystem* events = EventSystem::current()) events->SetSelectedGameObject(object);
    focus_ = object;
    ringShown_ = object != nullptr;
}

void FocusNavigation::FocusFirst() {
    const std::vector<Selectable*> candidates = Candidates();
    if (candidates.empty()) {
        Focus(nullptr);
        return;
    }
    if (GameObject* first = firstSelected.Get()) {
        for (Selectable* s : candidates) {
            if (s->gameObject() == first) return Focus(first);
        }
    }
    // Reading order: the highest row first, then from the left.
    auto before = [](Selectable* a, Selectable* b) {
        const Vector2 ca = Centre(*a), cb = Centre(*b);
        if (std::abs(ca.y - cb.y) > 1.0f) return ca.y > cb.y;
        return ca.x < cb.x;
    };
    Focus((*std::min_element(candidates.begin(), candidates.end(), before))->gameObject());
}

// ---- keys ------------------------------------------------------------------------------------

FocusNavigation::Direction FocusNavigation::HeldDirection(const InputState& input) const {
    constexpr float kStick = 0.6f;
    auto held = [&](const char* key, const char* pad) { return input.GetKey(key) || input.GetKey(pad); };
    if (held("up", "joystick dpad up") || input.GetAxis("Left Stick Y") > kStick) return Direction::Up;
    if (held("down", "joystick dpad down") || input.GetAxis("Left Stick Y") < -kStick) return Direction::Down;
    if (held("left", "joystick dpad left") || input.GetAxis("Left Stick X") < -kStick) return Direction::Left;
    if (held("right", "joystick dpad right") || input.GetAxis("Left Stick X") > kStick)
        return Direction::Right;
    return Direction::None;
}

FocusNavigation::Direction FocusNavigation::RepeatedDirection(const InputState& input) {
    const Direction d = HeldDirection(input);
    const float now = Time::unscaledTime;
    if (d == Direction::None) {
        held_ = Direction::None;
        return d;
    }
    if (d != held_) {
        held_ = d;
        nextRepeat_ = now + repeatDelay;
        return d;
    }
    if (now + 1e-6f < nextRepeat_) return Direction::None;
    nextRepeat_ = now + repeatInterval;
    return d;
}

void FocusNavigation::Run(InputState& input) {
    // The pointer takes over as soon as it is used; the focus stays where it was.
    if (input.GetMouseButtonDown(0) || input.pointer() != lastPointer_) ringShown_ = false;
    lastPointer_ = input.pointer();

    Selectable* focused = Focused();
    auto* dropdown = focused ? dynamic_cast<Dropdown*>(focused) : nullptr;
    if (BackWentDown(input) && dropdown && dropdown->IsExpanded()) {
        dropdown->Hide();
        BackUsedFrame() = Time::frameCount;
    }

    const bool valid = focused && TakesFocus(*focused);
    // A control that went away (a dialog opened over it, its panel closed) hands the ring on.
    if (ringShown_ && !valid && !(dropdown && dropdown->IsExpanded())) FocusFirst();

    if (WentDown(input, {"return", "keypad enter", "joystick button 0"})) {
        if (valid || (dropdown && dropdown->IsExpanded())) {
            ringShown_ = true;
            Submit();
        } else {
            FocusFirst();
        }
        return;
    }
    const Direction d = RepeatedDirection(input);
    if (d == Direction::None) return;
    if (!valid && !(dropdown && dropdown->IsExpanded())) {
        FocusFirst();
    } else if (!ringShown_) {
        ringShown_ = true;  // the first press shows where the focus is
    } else if (!Adjust(*focused, d)) {
        Move(d);
    }
}

// ---- moving, pressing, adjusting ---------------------------------------------------------------

void FocusNavigation::Move(Direction d) {
    Selectable* from = Focused();
    if (!from) return;
    const Vector2 origin = Centre(*from);
    Vector2 axis{0.0f, 0.0f};
    switch (d) {
        case Direction::Up:
            axis = {0.0f, 1.0f};
            break;
        case Direction::Down:
            axis = {0.0f, -1.0f};
            break;
        case Direction::Left:
            axis = {-1.0f, 0.0f};
            break;
        case Direction::Right:
            axis = {1.0f, 0.0f};
            break;
        case Direction::None:
            return;
    }
    Selectable* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Selectable* s : Candidates()) {
        if (s == from) continue;
        const Vector2 v = Centre(*s) - origin;
        const float along = glm::dot(v, axis);
        if (along <= 1.0f) continue;
        // Straight ahead wins over nearer but far to the side.
        const float across = std::abs(v.x * axis.y - v.y * axis.x);
        const float score = along + 2.0f * across;
        if (score < bestScore) {
            bestScore = score;
            best = s;
        }
    }
    if (best) Focus(best->gameObject());
}

void FocusNavigation::Submit() {
    Selectable* focused = Focused();
    if (!focused) return;
    GameObject* go = focused->gameObject();
    PointerEventData data;
    data.position = data.pressPosition = Centre(*focused);
    data.pointerPress = go;
    // The same handlers a click reaches: a button runs onClick, a toggle flips, a drop-down opens.
    std::vector<Ref<Component>> targets;
    for (auto& c : go->Components()) {
        if (c->Hooks() & kHookPointerClick) targets.emplace_back(c.get());
    }
    for (auto& ref : targets) {
        if (Component* c = ref.Get(); c && c->isActiveAndEnabled()) c->OnPointerClick(data);
    }
}

bool FocusNavigation::Adjust(Selectable& control, Direction d) {
    if (auto* dropdown = dynamic_cast<Dropdown*>(&control)) {
        // Closed, left and right step through the choices (up and down move on); open, up and
        // down walk the list.
        const bool open = dropdown->IsExpanded();
        const bool sideways = d == Direction::Left || d == Direction::Right;
        if (open && sideways) return true;
        if (!open && !sideways) return false;
        const int step = (d == Direction::Right || d == Direction::Down) ? 1 : -1;
        dropdown->SetValue(dropdown->value + step);
        if (open) {
            // The open list shows the choice as it moves.
            dropdown->Hide();
            dropdown->Show();
        }
        return true;
    }
    if (auto* slider = dynamic_cast<Slider*>(&control)) {
        const bool horizontal = slider->direction == SliderDirection::LeftToRight ||
                                slider->direction == SliderDirection::RightToLeft;
        const bool sideways = d == Direction::Left || d == Direction::Right;
        if (horizontal != sideways) return false;
        float sign = (d == Direction::Right || d == Direction::Up) ? 1.0f : -1.0f;
        if (slider->direction == SliderDirection::RightToLeft ||
            slider->direction == SliderDirection::TopToBottom)
            sign = -sign;
        const float step = slider->wholeNumbers ? 1.0f : (slider->maxValue - slider->minValue) / 20.0f;
        slider->SetValue(slider->value + sign * step);
        return true;
    }
    return false;
}

// ---- the ring --------------------------------------------------------------------------------

GameObject* FocusNavigation::ShownFocus() {
    FocusNavigation* n = current();
    if (!n || !n->ringShown_) return nullptr;
    Selectable* s = n->Focused();
    return s && s->IsInteractable() ? s->gameObject() : nullptr;
}

void FocusNavigation::AppendRing(const UIEntry& entry, std::vector<UiItem>& out) {
    FocusNavigation* n = current();
    if (!n) return;
    const float width = 5.0f * entry.scale;
    UiImage ring;
    ring.rect = {entry.rect.x - width, entry.rect.y - width, entry.rect.width + 2 * width,
                 entry.rect.height + 2 * width};
    const auto* image = dynamic_cast<const Image*>(entry.graphic);
    ring.cornerRadius = (image ? image->cornerRadius * entry.scale : 0.0f) + width;
    // A slow pulse, in real time, so the ring catches the eye without flashing.
    const float pulse = 0.8f + 0.2f * std::sin(Time::unscaledTime * 5.0f);
    ring.color = n->focusColor;
    ring.color.a *= pulse * entry.alpha;
    out.push_back(ring);
}

}  // namespace platform

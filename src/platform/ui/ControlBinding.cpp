#include "platform/ui/ControlBinding.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/InputBindings.h"
#include "platform/core/InputState.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIGraph.h"
#include "platform/ui/UISystem.h"

namespace platform {

namespace {
std::vector<Ref<ControlBinding>>& Enabled() {
    static std::vector<Ref<ControlBinding>> list;
    return list;
}
}  // namespace

void ControlBinding::Reflect(TypeBuilder<ControlBinding>& b) {
    b.Field("action", &ControlBinding::action)
        .Field("stick", &ControlBinding::stick)
        .Field("hint", &ControlBinding::hint)
        .Field("hintText", &ControlBinding::hintText);
}

void ControlBinding::ResetClassState() {
    Enabled().clear();
}

void ControlBinding::OnEnable() {
    auto& list = Enabled();
    std::erase_if(list, [](const Ref<ControlBinding>& b) { return !b; });
    list.push_back(this);
    // A key already down when the control shows is not a press of it.
    wasHeld_ = !action.empty() && Engine::Current() && InputBindings::Current().Held(Engine::Get().Input(), action);
    Update();
}

void ControlBinding::OnDisable() {
    std::erase_if(Enabled(), [this](const Ref<ControlBinding>& b) { return !b || b == this; });
    pressing_ = false;
}

void ControlBinding::Fingers(const InputState& input, std::vector<Finger>& out) {
    const InputBindings& bindings = InputBindings::Current();
    const std::vector<Ref<ControlBinding>> enabled = Enabled();
    for (const Ref<ControlBinding>& ref : enabled) {
        ControlBinding* b = ref.Get();
        if (!b || b->action.empty()) continue;
        // While an ad or a dialog holds the game's input, the bound keys let go of what they hold.
        const bool held = !input.IsBlocked() && bindings.Held(input, b->action);
        const bool pressed = held && !b->wasHeld_;
        b->wasHeld_ = held;
        if (!b->pressing_ && pressed) {
            UIFrame frame;
            UIGraph::FrameOf(*b->gameObject(), frame);
            const ScreenRect r = frame.ScreenRectangle();
            const Vector2 centre(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
            // A key cannot press what a finger could not: a screen over the control stops both.
            if (UISystem::PointReaches(*b->gameObject(), centre)) {
                b->pressing_ = true;
                b->point_ = centre;
            }
        }
        if (!b->pressing_) continue;
        out.push_back({static_cast<int64_t>(b->GetInstanceID()), b->point_, held});
        if (!held) b->pressing_ = false;
    }
}

void ControlBinding::Update() {
    const InputDevice device = Engine::Current() ? Input::lastDevice() : InputDevice::Keyboard;
    // The label changes only with the device (or the binding itself); the lookups are not redone
    // every frame.
    if (shownFor_ != static_cast<int>(device) || labelAction_ != action || labelStick_ != stick) {
        shownFor_ = static_cast<int>(device);
        labelAction_ = action;
        labelStick_ = stick;
        const InputBindings& bindings = InputBindings::Current();
        label_ = action.empty() ? bindings.StickHint(stick, device) : bindings.Hint(action, device);
    }
    const std::string& label = label_;
    if (Text* text = hintText.Get(); text && text->text != label) text->text = label;
    if (GameObject* badge = hint.Get(); badge && badge->activeSelf() == label.empty()) badge->SetActive(!label.empty());
}

}  // namespace platform

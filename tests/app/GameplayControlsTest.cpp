// Every on-screen control of the Gameplay scene is bound to an action with a key and a pad control,
// and pressing that key, or that pad button, through the window's own input source (SDL events)
// presses the control: a button clicks, a driving-panel button holds.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <functional>

#include "levelplay/GameplayScreensHandler.h"
#include "platform/core/Application.h"
#include "platform/core/Transform.h"
#include "platform/core/InputBindings.h"
#include "platform/input/SdlInputSource.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/ControlBinding.h"
#include "platform/ui/HoldButton.h"
#include "support/SdlTestSource.h"
#include "support/TestApp.h"

using namespace platform;
using railsite::test::TestApp;

namespace {

constexpr SDL_GameControllerButton kPad[] = {
    SDL_CONTROLLER_BUTTON_A,      SDL_CONTROLLER_BUTTON_B,           SDL_CONTROLLER_BUTTON_X,
    SDL_CONTROLLER_BUTTON_Y,      SDL_CONTROLLER_BUTTON_LEFTSHOULDER, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
    SDL_CONTROLLER_BUTTON_BACK,   SDL_CONTROLLER_BUTTON_START};

struct Control {
    std::string path;
    std::string action;
};

std::string PathOf(const GameObject* go) {
    std::string path;
    for (; go; go = go->parentObject()) path = "/" + go->name + path;
    return path;
}

/// Every bound button and hold button under the canvas, shown or not.
std::vector<Control> BoundControls() {
    std::vector<Control> out;
    for (auto& go : Engine::Get().Objects()) {
        auto* binding = go->GetComponent<ControlBinding>();
        if (!binding || binding->action.empty()) continue;
        out.push_back({PathOf(go.get()), binding->action});
    }
    return out;
}

/// Shows `path` and nothing around it that could lie over it: each object on the way down keeps
/// its children but loses its siblings.
void ShowAlone(const std::string& path) {
    GameObject* target = GameObject::Find(path);
    std::vector<GameObject*> chain;
    for (auto& go : Engine::Get().Objects())
        if (PathOf(go.get()) == path) target = go.get();
    for (GameObject* go = target; go && go->name != "Canvas"; go = go->parentObject()) chain.push_back(go);
    for (GameObject* go : chain) {
        Transform* parent = go->transform()->parent();
        for (int i = 0; parent && i < parent->childCount(); ++i) {
            GameObject* sibling = parent->GetChild(i)->gameObject();
            if (sibling != go) sibling->SetActive(false);
        }
        go->SetActive(true);
    }
}

class GameplayControls : public ::testing::Test {
protected:
    void SetUp() override {
        source_ = railsite::test::MakeSdlTestSource();
        PlayerPrefs::SetInt("SelectedLevel", 0);
        app_.LoadScene("Gameplay");
        app_.runtime().SetInputSource(source_.get());
        app_.Frames(2);
    }
    void TearDown() override {
        app_.runtime().SetInputSource(nullptr);
        source_.reset();
    }

    void Key(Uint32 type, const std::string& name) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = SDL_GetKeyFromName(name.c_str());
        ASSERT_NE(e.key.keysym.sym, SDLK_UNKNOWN) << name;
        source_->HandleEvent(e);
    }
    void Pad(Uint32 type, const std::string& control) {
        const std::string key = InputBindings::PadKey(control);
        ASSERT_FALSE(key.empty()) << control;
        SDL_Event e{};
        e.type = type;
        e.cbutton.button = static_cast<Uint8>(kPad[std::stoi(key.substr(key.rfind(' ') + 1))]);
        source_->HandleEvent(e);
    }
    /// Presses with `down`, checks `held` a few frames on, lets go with `up`.
    void Press(const std::function<void()>& down, const std::function<void()>& up, const std::function<void()>& held) {
        down();
        app_.Frames(3);
        held();
        up();
        app_.Frames(2);
    }

    TestApp app_;
    std::unique_ptr<SdlInputSource> source_;
};

}  // namespace

TEST_F(GameplayControls, EveryControlIsPressedByItsKeyAndByItsPadButton) {
    const InputBindings& bindings = InputBindings::Current();
    const std::vector<Control> controls = BoundControls();
    ASSERT_GT(controls.size(), 25u);
    for (const Control& control : controls) {
        SCOPED_TRACE(control.path + " (" + control.action + ")");
        ASSERT_TRUE(bindings.actions.count(control.action));
        const ActionBinding& binding = bindings.actions.at(control.action);
        ASSERT_FALSE(binding.keys.empty());
        ASSERT_FALSE(binding.pad.empty());
        ShowAlone(control.path);
        app_.Frames(1);
        GameObject* go = GameObject::Find(control.path);
        ASSERT_NE(go, nullptr);

        int clicks = 0;
        auto* button = go->GetComponent<Button>();
        auto* hold = go->GetComponent<HoldButton>();
        ASSERT_TRUE(button || hold);
        if (button) {
            // What the click does is the scene's business (and may load another scene); here it is counted.
            button->onClick.calls.clear();
            button->onClick.AddListener([&] { ++clicks; });
        }
        // While pressed a hold button is held and a button has not clicked yet (it clicks on release).
        auto whilePressed = [&](int clicksBefore) {
            return [&, clicksBefore] {
                EXPECT_TRUE(!hold || hold->isHeld());
                EXPECT_TRUE(!button || clicks == clicksBefore) << clicks;
            };
        };
        auto afterRelease = [&](int clicksAfter, const std::string& by) {
            EXPECT_TRUE(!hold || !hold->isHeld()) << by;
            EXPECT_TRUE(!button || clicks == clicksAfter) << by << ": " << clicks << " clicks";
        };
        const std::string key = binding.keys.front();
        Press([&] { Key(SDL_KEYDOWN, key); }, [&] { Key(SDL_KEYUP, key); }, whilePressed(0));
        afterRelease(1, "key " + key);

        // The pad: a button through SDL's pad events; triggers and stick directions as the axes
        // the SDL source makes of them.
        const std::string pad = binding.pad.front();
        if (!InputBindings::PadKey(pad).empty()) {
            Press([&] { Pad(SDL_CONTROLLERBUTTONDOWN, pad); }, [&] { Pad(SDL_CONTROLLERBUTTONUP, pad); },
                  whilePressed(1));
        } else {
            app_.runtime().SetInputSource(nullptr);
            InputFrame& frame = app_.input();
            frame = InputFrame{};
            const std::map<std::string, std::pair<const char*, float>> axes = {
                {"lt", {"Brake", 1}},           {"rt", {"Throttle", 1}},        {"ls left", {"Left Stick X", -1}},
                {"ls right", {"Left Stick X", 1}}, {"ls down", {"Left Stick Y", -1}}, {"ls up", {"Left Stick Y", 1}}};
            ASSERT_TRUE(axes.count(pad)) << pad;
            Press([&] { frame.axes[axes.at(pad).first] = axes.at(pad).second; }, [&] { frame.axes.clear(); },
                  whilePressed(1));
            app_.runtime().SetInputSource(source_.get());
        }
        afterRelease(2, "pad " + pad);
    }
}

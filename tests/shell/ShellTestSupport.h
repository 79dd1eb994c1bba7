#pragma once
// The shell tests' engine: a TestApp whose in-memory store starts empty (the test binary may run
// every case in one process), and small UI pieces built in code.
#include <string>

#include "platform/core/GameObject.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "support/TestApp.h"

namespace railsite::test {

/// A TestApp with an empty preference store.
struct ShellApp : TestApp {
    ShellApp() : TestApp(Options{}) { platform::PlayerPrefs::DeleteAll(); }
    explicit ShellApp(const Options& o) : TestApp(o) { platform::PlayerPrefs::DeleteAll(); }
};

/// A UI panel with a group-transparency control at `alpha`.
inline platform::GameObject* MakePanel(const std::string& name, platform::GameObject* parent, float alpha) {
    platform::GameObject* go = platform::GameObject::Create(name, parent ? parent->transform() : nullptr);
    go->AddComponent<platform::CanvasGroup>()->alpha = alpha;
    return go;
}

/// An object with a text label.
inline platform::Text* MakeLabel(const std::string& name, platform::GameObject* parent = nullptr) {
    platform::GameObject* go = platform::GameObject::Create(name, parent ? parent->transform() : nullptr);
    return go->AddComponent<platform::Text>();
}

}  // namespace railsite::test

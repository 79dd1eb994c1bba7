#pragma once
// The shell tests' engine: a TestApp whose in-memory store starts empty (the test binary may run
// every case in one process), and small UI pieces built in code.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "progress/TULKSettings.h"
#include "support/TestApp.h"

namespace railsite::test {

/// A TestApp with an empty preference store, and the moves of a player through the menus.
struct ShellApp : TestApp {
    ShellApp() : ShellApp(Options{}) {}
    explicit ShellApp(const Options& o) : TestApp(o) {
        platform::PlayerPrefs::DeleteAll();
        KeepAdSettingsCopy();
    }

    /// The ad settings' local copy, as a player's data folder holds it after the first start
    /// (the ad layer's first-start reports are its own tests' business, not the menus').
    void KeepAdSettingsCopy() {
        const std::string name = "/" + TULKSettings::getANDROID_PACKAGE() + ".xml";
        std::error_code ec;
        std::filesystem::copy_file(platform::Application::dataPath + "/TULKAds/ManualXML" + name, dataDir() + name,
                                   std::filesystem::copy_options::overwrite_existing, ec);
    }

    /// Clicks the UI object at `path` through the pointer raycast, as a finger would.
    void Click(const std::string& path) {
        input().clickPath = path;
        Frames(2);
    }
    /// Presses and lets go of a key (the back key is "escape").
    void Tap(const std::string& key) {
        input().keys = {key};
        Frames(1);
        input().keys.clear();
        Frames(1);
    }
    /// Closes the remote dialogs (privacy, information, update) the ad settings put over the main
    /// menu, from the top one down, when they are up.
    void CloseRemoteDialogs() {
        for (const char* close : {"/PrivacyDialogue/Box/Done", "/InformationDialogue/Box/Done",
                                  "/UpdateDialogue/Box/NotNow"}) {
            if (platform::GameObject::Find(close)) Click(close);
        }
        Frames(1);
    }
    /// Closes the daily-reward dialog a first run opens over the main menu, when it is up.
    void CloseDailyReward() {
        if (platform::GameObject::Find("/DailyRewardDialogue/Box/Close"))
            Click("/DailyRewardDialogue/Box/Close");
    }
    /// Steps until `scene` is active (up to `seconds` of game time); true when it became active.
    bool WaitForScene(const std::string& scene, float seconds = 5.0f) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f) && engine().ActiveSceneName() != scene; ++i)
            Frames(1);
        return engine().ActiveSceneName() == scene;
    }
    /// The scenes that became active, in order, as the log tells them.
    std::vector<std::string> ScenesLoaded() {
        std::vector<std::string> out;
        for (const std::string& line : log().Texts()) {
            if (line.rfind("Scene loaded: ", 0) == 0) out.push_back(line.substr(14));
        }
        return out;
    }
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

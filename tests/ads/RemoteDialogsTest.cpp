// The remote dialogs: the decision once per run (update skip counting and version test, privacy
// once, information once per version), then the polling components and the dialogs' buttons.
#include <gtest/gtest.h>

#include "ads/AdInitializer.h"
#include "ads/FacadeTestSupport.h"
#include "ads/InformationDialogueCheck.h"
#include "ads/PrivacyPolicyCheck.h"
#include "ads/UpdateDialogueShowTest.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/FocusNavigation.h"
#include "platform/ui/Text.h"
#include "progress/TULKSettings.h"

using namespace railsite;
using namespace railsite::test;
using platform::PlayerPrefs;

namespace {

std::string UpdateElement(const std::string& live, int skip) {
    std::string s = "<UpdateVersionDialogue>";
    // An empty version leaves the whole element out, which gives the "no live version" case a
    // document without `LiveVersion` and not one with an empty value.
    if (!live.empty()) s += "<LiveVersion Value=\"" + live + "\" />";
    return s + "<SkipCount>" + std::to_string(skip) +
           "</SkipCount><Text>A new version is out.</Text></UpdateVersionDialogue>";
}

// The version is free text here; the store keeps a separate "InformationVersion" key for each one,
// such as "InformationVersion1.1".
std::string InformationElement(const std::string& version) {
    return "<InformationDialogue><Heading>News</Heading><Text>Two new levels.</Text><InformationVersion>" +
           version + "</InformationVersion></InformationDialogue>";
}

std::string PrivacyElement(const std::string& text) {
    return "<PrivacyDialogue><Text>" + text +
           "</Text><PrivacyURL>https://railsite.example.com/privacy</PrivacyURL></PrivacyDialogue>";
}

/// One application run's decision: a fresh facade state, `document` applied, the networks brought
/// up (the store keeps what earlier runs wrote).
void DecideInARun(TestApp& app, const std::string& body, const std::string& installed = "1.3") {
    // Only the static state is reset. `PlayerPrefs` is left alone, since the skip count and the
    // "already shown" marks have to carry over from one run to the next.
    AdInitializer::ResetClassState();
    TULKSettings::SetBUNDLE_VERSION(installed);
    // The settings go in before `LoadAdsStatic`, so that the decision is made from this run's
    // document.
    UseAdSettings(AdDocument(body));
    auto* facade = app.Make("Ads")->AddComponent<AdInitializer>();
    // The component is switched off at once and registered by hand, so the decision comes from the
    // direct `LoadAdsStatic` call and needs no frames to be stepped.
    facade->SetEnabled(false);
    AdInitializer::intance = facade;
    AdInitializer::LoadAdsStatic();
}

// The counter goes up by one each run until it has reached the skip count; the next run sets it
// back to 0, and only that run may ask. With skip 2 the stored values are 1, 2, 0, 1 and the
// dialog is due in run 3. The count moves the same way when the versions are equal, but then no
// run asks. With skip 0 it stays at 0 and each run may ask.
TEST(RemoteDialogs, TheUpdateDialogCountsRunsAndAsksOnlyForANewerVersion) {
    const struct {
        const char* what;
        std::string live;
        int skip;
        std::vector<bool> shown;  // per run
        std::vector<int> stored;  // "UpdateDialogueSkip" after each run
    } cases[] = {
        {"newer, skip 2", "1.4", 2, {false, false, true, false}, {1, 2, 0, 1}},
        {"equal, skip 2", "1.3", 2, {false, false, false, false}, {1, 2, 0, 1}},
        {"newer, no skip", "2", 0, {true, true, true, true}, {0, 0, 0, 0}},
        {"no live version", "", 0, {false, false, false, false}, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        // Each case gets its own app, so its counter starts from nothing; the four runs inside a
        // case share the app and therefore the store.
        TestApp app;
        for (size_t run = 0; run < c.shown.size(); ++run) {
            DecideInARun(app, UpdateElement(c.live, c.skip));
            EXPECT_EQ(AdInitializer::WillShowUpdateDialogueOnMainMenu, c.shown[run])
                << c.what << ", run " << run + 1;
            EXPECT_EQ(PlayerPrefs::GetInt("UpdateDialogueSkip"), c.stored[run])
                << c.what << ", run " << run + 1;
        }
        // One line for each of the four runs, including those that decide against the dialog.
        EXPECT_EQ(app.log().CountPrefix("Final Show Update Dialogue Values | "), 4);
    }
    // An installed version that is no number never asks.
    TestApp app;
    // Version 9 with no skip would ask at once if the installed version were a number, as the
    // "newer, no skip" case does, so the refusal can only come from "beta".
    DecideInARun(app, UpdateElement("9", 0), "beta");
    EXPECT_FALSE(AdInitializer::WillShowUpdateDialogueOnMainMenu);
}

// No dialog is created in this test, yet the second run already treats both as shown: the marks
// are stored when the decision is made, not when a player closes the dialog.
TEST(RemoteDialogs, PrivacyOnceAndInformationOncePerVersion) {
    TestApp app;
    DecideInARun(app, PrivacyElement("We show ads.") + InformationElement("1"));
    EXPECT_TRUE(AdInitializer::WillShowPrivacyDialogue);
    EXPECT_TRUE(AdInitializer::WillShowInformationDialogue);
    EXPECT_TRUE(app.log().Contains("Getting InformationVersion1"));

    // The privacy text differs from the first run's to show that a changed text does not bring the
    // dialog back. The information version is the same, so that one stays away too.
    DecideInARun(app, PrivacyElement("We show ads, and now different ones.") + InformationElement("1"));
    EXPECT_FALSE(AdInitializer::WillShowPrivacyDialogue) << "the privacy dialog is shown once";
    EXPECT_FALSE(AdInitializer::WillShowInformationDialogue);

    // 1.1 has no mark in the store yet, so the dialog is due again, and its mark is written in the
    // same run.
    DecideInARun(app, InformationElement("1.1"));
    EXPECT_TRUE(AdInitializer::WillShowInformationDialogue) << "a new version shows again";
    EXPECT_EQ(PlayerPrefs::GetInt("InformationVersion1.1"), 1);
    // A document with neither element is valid and simply decides against the dialogs.
    DecideInARun(app, "");
    EXPECT_FALSE(AdInitializer::WillShowInformationDialogue);
    EXPECT_TRUE(app.log().Contains("Dont Show"));
}

// Covers the step after the decision: the polling components turn the flags into dialogs, and each
// dialog's button closes it, restores the time scale and, for update and privacy, opens a link.
TEST(RemoteDialogs, TheFirstPollingComponentShowsEachDueDialogAndItsButtonsCloseIt) {
    TestApp app;
    // Live version 2 against the default installed 1.3 with no skip, plus a first information
    // version and a first privacy text, makes all three dialogs due in the same run.
    DecideInARun(app, UpdateElement("2", 0) + InformationElement("3") + PrivacyElement("We show ads."));
    std::string error;
    auto prefab = [&](const char* name) {
        // `GetPrefab` returns a const pointer while the components' fields take a plain one, hence
        // the cast.
        return const_cast<platform::GameObject*>(platform::SceneLoader::GetPrefab(name, error));
    };
    platform::GameObject* menu = app.Make("Menu");
    // Two of each component poll the same static flags, so the second set would open duplicates if
    // the first did not use up the flag.
    for (int i = 0; i < 2; ++i) {
        menu->AddComponent<UpdateDialogueShowTest>()->UpdateDialogue = prefab("UpdateDialogue");
        menu->AddComponent<InformationDialogueCheck>()->InformationDialogue = prefab("InformationDialogue");
        menu->AddComponent<PrivacyPolicyCheck>()->PrivacyDialogue = prefab("PrivacyDialogue");
    }
    app.Frames(2);
    auto text = [](const char* path) {
        return platform::GameObject::Find(path)->GetComponent<platform::Text>()->text;
    };
    int updates = 0;
    // Counts by name over all objects, since `Find` would return one dialog even if two were open.
    for (auto& go : app.engine().Objects()) updates += go->name == "UpdateDialogue";
    EXPECT_EQ(updates, 1) << "only the first polling component shows the dialog";
    EXPECT_EQ(text("/UpdateDialogue/Box/Text"), "A new version is out.");
    EXPECT_EQ(text("/InformationDialogue/Box/Heading"), "News");
    EXPECT_EQ(text("/InformationDialogue/Box/Text"), "Two new levels.");
    EXPECT_EQ(text("/PrivacyDialogue/Box/Text"), "We show ads.");

    // A scale other than 1 makes the restoring visible: each button has to bring it back to 1
    // itself.
    platform::Time::timeScale = 0.01f;
    // They stack privacy over information over update, and close from the top.
    for (const char* button :
         {"/PrivacyDialogue/Box/Privacy", "/InformationDialogue/Box/Done", "/UpdateDialogue/Box/Update"}) {
        // The click goes to the button's path but must land on the topmost element, so the order
        // of this list matters: a dialog still lying above would take the click.
        app.input().clickPath = button;
        app.Frames(3);
        EXPECT_FLOAT_EQ(platform::Time::timeScale, 1.0f) << button;
        // Lowered again so that the next button cannot pass on the previous one's work.
        platform::Time::timeScale = 0.01f;
    }
    EXPECT_EQ(platform::GameObject::Find("/UpdateDialogue"), nullptr);
    EXPECT_EQ(platform::GameObject::Find("/InformationDialogue"), nullptr);
    EXPECT_EQ(platform::GameObject::Find("/PrivacyDialogue"), nullptr);
    // The update button leads to the store page of the package named in the settings asset.
    EXPECT_TRUE(app.log().Contains("OpenURL: https://play.google.com/store/apps/details?id=" +
                                   TULKSettings::getANDROID_PACKAGE()));
    EXPECT_TRUE(app.log().Contains("Opening URL https://railsite.example.com/privacy"));
    EXPECT_EQ(app.log().CountPrefix("UI click"), 0) << "every button was reachable in its turn";
}

/// A menu's back handler: counts the back key as the menus see it.
class BackKeyWatcher final : public platform::Behaviour {
public:
    int downs = 0;
    // Adds one for each frame in which the back key reads as newly pressed; a press already taken
    // by a dialog must not show up here.
    void Update() override { downs += platform::FocusNavigation::BackKeyDown(); }
};

// Three back presses close the three dialogs one at a time from the top, and only the fourth
// reaches the menu.
TEST(RemoteDialogs, TheBackKeyTakesAwayTheTopDialogAndTheMenuNeverSeesIt) {
    TestApp app;
    DecideInARun(app, UpdateElement("2", 0) + InformationElement("4") + PrivacyElement("We show ads."));
    // The watcher is added before the polling components and sits on the same object, so it is
    // polling for the key during each press.
    auto* menu = app.Make("Menu")->AddComponent<BackKeyWatcher>();
    std::string error;
    auto prefab = [&](const char* name) {
        return const_cast<platform::GameObject*>(platform::SceneLoader::GetPrefab(name, error));
    };
    // The information and privacy dialogs' polling components stand before the update's.
    menu->gameObject()->AddComponent<InformationDialogueCheck>()->InformationDialogue =
        prefab("InformationDialogue");
    menu->gameObject()->AddComponent<PrivacyPolicyCheck>()->PrivacyDialogue = prefab("PrivacyDialogue");
    // Added last here but first in the test above, and its dialog is the bottom one in both: the
    // stacking does not depend on the order of the components.
    menu->gameObject()->AddComponent<UpdateDialogueShowTest>()->UpdateDialogue = prefab("UpdateDialogue");
    app.Frames(2);
    auto press = [&](const char* key) {
        // The key is held for one frame and released for one, so that each call counts as a new
        // press and not as one long hold.
        app.input().keys.insert(key);
        app.Frames(1);
        app.input().keys.clear();
        app.Frames(1);
    };
    press("escape");
    EXPECT_EQ(platform::GameObject::Find("/PrivacyDialogue"), nullptr);
    EXPECT_NE(platform::GameObject::Find("/InformationDialogue"), nullptr);
    // The gamepad's button counts as the back key as well, and it too closes only the top dialog.
    press("joystick button 1");
    EXPECT_EQ(platform::GameObject::Find("/InformationDialogue"), nullptr);
    press("escape");
    EXPECT_EQ(platform::GameObject::Find("/UpdateDialogue"), nullptr);
    // Checked after all three closing presses, including the one that removed the last dialog,
    // where the menu could most easily have caught the same press.
    EXPECT_EQ(menu->downs, 0);
    press("escape");
    EXPECT_EQ(menu->downs, 1) << "with the dialogs gone the back key is the menu's again";
}

}  // namespace

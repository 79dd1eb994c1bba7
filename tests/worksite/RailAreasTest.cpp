// The two rail areas: rails dropped into a check area, and rails moved into their final place.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Transform.h"
#include "support/TestApp.h"
#include "worksite/RailCheck.h"
#include "worksite/RailPlace.h"
#include "worksite/WorksiteTestSupport.h"

using namespace platform;
using railsite::GameplayScreensHandler;
using railsite::RailCheck;
using railsite::RailPlace;
using railsite::test::LoadSite;
using railsite::test::Reports;
using railsite::test::TestApp;
using railsite::test::Toucher;

// Checks how two kinds of area react when a rail enters. The tests run with physics off and call
// OnTriggerEnter themselves, so each contact happens exactly once and at a known moment, and
// Seconds and Frames then let the delayed effects come due. Both areas report through the
// controller that LoadSite returns, and Reports turns its task index into a count. That count and
// railCount keep growing from one rail to the next, so the order of the steps matters.
TEST(RailCheckArea, FromTheSixthRailOnEachRailSchedulesAReportTwoSecondsLater) {
    TestApp app({.physics = false});
    GameplayScreensHandler& controller = LoadSite(app);
    auto* area = app.Make("Drop area")->AddComponent<RailCheck>();
    GameObject* carrier = app.Make("Rail truck");
    carrier->transform()->SetPosition({0, 1, 0});

    struct Step {
        int rail;
        const char* logged;  // the count line, or none
        int reportsAfter2s;
    };
    const Step steps[] = {
        {1, nullptr, 0}, {2, nullptr, 0}, {3, nullptr, 0}, {4, nullptr, 0},
        {5, nullptr, 0}, {6, "6", 1},     {7, "7", 2},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE("rail " + std::to_string(s.rail));
        app.log().Clear();
        Collider& rail = Toucher(app, "Rail " + std::to_string(s.rail), "Rail", carrier->transform());
        // The carrier stands at (0, 1, 0), so this local offset puts the rail at (2, 1, 0) in the
        // world. Finding it there after the parent is gone shows that letting go does not move the
        // rail.
        rail.transform()->SetLocalPosition({2, 0, 0});
        area->OnTriggerEnter(rail);
        EXPECT_EQ(area->railCount, s.rail);
        EXPECT_EQ(rail.transform()->parent(), nullptr);
        EXPECT_EQ(rail.transform()->position(), Vector3(2, 1, 0));
        EXPECT_EQ(app.log().Count(std::to_string(s.rail)), s.logged ? 1 : 0);
        app.Seconds(1.9f);
        // Just before the two seconds are up, only the reports of earlier rails may have arrived.
        // Rail 7 expects 2 - 1 = 1 here and 2 after the next 0.2 s. Each step lasts 2.1 s in all,
        // so no report spills over into the next step.
        EXPECT_EQ(Reports(controller), s.reportsAfter2s == 0 ? 0 : s.reportsAfter2s - 1);
        app.Seconds(0.2f);
        EXPECT_EQ(Reports(controller), s.reportsAfter2s);
    }

    // Anything else passes through untouched.
    Collider& crate = Toucher(app, "Crate", "Untagged", carrier->transform());
    area->OnTriggerEnter(crate);
    EXPECT_EQ(area->railCount, 7);
    EXPECT_EQ(crate.transform()->parent(), carrier->transform());
    EXPECT_EQ(app.log().Errors(), 0);
}

TEST(RailPlaceArea, EachRailBecomesTheNextTrackAndTheSixthReportsAtOnce) {
    TestApp app({.physics = false});
    GameplayScreensHandler& controller = LoadSite(app);
    auto* area = app.Make("Move area")->AddComponent<RailPlace>();
    std::vector<GameObject*> tracks;
    for (int i = 0; i < 6; ++i) {
        tracks.push_back(app.Make("Laid " + std::to_string(i)));
        tracks.back()->SetActive(false);
        area->railTracks.push_back(tracks.back());
    }
    GameObject* parent = GameObject::Find("RailParent2");

    for (int n = 1; n <= 7; ++n) {
        SCOPED_TRACE("rail " + std::to_string(n));
        app.log().Clear();
        Collider& rail = Toucher(app, "Rail " + std::to_string(n), "Rail");
        // The rail is destroyed further down, which would leave the plain reference dangling. This
        // handle can still be tested afterwards, and must then be empty.
        Ref<GameObject> railRef = rail.gameObject();
        area->OnTriggerEnter(rail);
        EXPECT_FALSE(rail.gameObject()->activeSelf());
        EXPECT_EQ(rail.transform()->parent(), parent->transform());
        EXPECT_EQ(app.log().Count("Triggering"), 1);
        EXPECT_EQ(area->railCount, n);
        // Rails 1 to 5 give no report, rail 6 gives the first (6 - 5 = 1) and rail 7 the second.
        EXPECT_EQ(Reports(controller), n >= 6 ? n - 5 : 0) << "the report comes in the same contact";
        // There are six tracks, so the seventh rail has none to look up: tracks[6] would be past
        // the end.
        if (n <= 6) {
            EXPECT_FALSE(tracks[n - 1]->activeSelf()) << "the track shows a frame later";
        }
        app.Frames(1);
        EXPECT_FALSE(area->load);
        // After rail 3, tracks 0 to 2 show and 3 to 5 stay hidden. After rail 7 all six show, so a
        // rail beyond the last track changes none of them.
        for (int i = 0; i < 6; ++i) EXPECT_EQ(tracks[i]->activeSelf(), i < n) << "track " << i;
        app.Seconds(0.15f);
        EXPECT_FALSE(railRef) << "destroyed 0.1 s after it entered";
    }
    EXPECT_EQ(Reports(controller), 2);

    Collider& crate = Toucher(app, "Crate", "Untagged");
    area->OnTriggerEnter(crate);
    EXPECT_TRUE(crate.gameObject()->activeSelf());
    EXPECT_EQ(area->railCount, 7);
    EXPECT_EQ(app.log().Errors(), 0);
}

TEST(RailPlaceArea, WithoutRailParent2TheRailIsCountedButNotReported) {
    TestApp app({.physics = false});
    GameplayScreensHandler& controller = LoadSite(app);
    GameObject::Find("RailParent2")->SetActive(false);
    auto* area = app.Make("Move area")->AddComponent<RailPlace>();
    // Starting at five makes the single rail below the sixth, the one that would report if its
    // parent were found.
    area->railCount = 5;
    app.log().Clear();
    Collider& rail = Toucher(app, "Rail", "Rail");
    area->OnTriggerEnter(rail);
    EXPECT_EQ(area->railCount, 6);
    EXPECT_FALSE(rail.gameObject()->activeSelf());
    EXPECT_EQ(Reports(controller), 0);
    EXPECT_EQ(app.log().Errors(), 1);
    app.Frames(1);
    EXPECT_FALSE(area->load);
    // The count covers the whole test since Clear, so it is still the one error from the contact.
    // This area was given no railTracks at all.
    EXPECT_EQ(app.log().Errors(), 1) << "no track to show is no error";
}

/*
 * Loads the work site with the physics option off, hands a box collider tagged RoadRoller straight
 * to the trigger handlers of Marker 1 and then Marker 0, and prints the class-wide marker count
 * after each call and after the frame between them. It asserts nothing; its result is the printed
 * lines.
 */
#include <gtest/gtest.h>
#include "levelplay/GameplayScreensHandler.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "worksite/RemovePatch.h"
#include "support/TestApp.h"
using namespace platform;
TEST(TmpDebug, Site) {
    railsite::test::TestApp app({.physics = false});
    app.LoadScene(railsite::test::Fixture("worksite/site.json"));
    app.Frames(1);
    GameObject* m0 = GameObject::Find("RoughArea/Marker 0");
    GameObject* m1 = GameObject::Find("RoughArea/Marker 1");
    GameObject* r = app.Make("Roller"); r->tag = "RoadRoller";
    auto* c = r->AddComponent<BoxCollider>();
    m1->GetComponent<railsite::RemovePatch>()->OnTriggerEnter(*c);
    printf("after first count %d\n", railsite::GameplayScreensHandler::countMarkers);
    app.Frames(1);
    printf("after frame count %d m0 %d\n", railsite::GameplayScreensHandler::countMarkers, m0->activeInHierarchy());
    m0->GetComponent<railsite::RemovePatch>()->OnTriggerEnter(*c);
    printf("after second count %d\n", railsite::GameplayScreensHandler::countMarkers);
}

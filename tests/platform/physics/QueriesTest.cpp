// Ray casts, line casts and sphere overlaps: nearest hit, layer masks, triggers, and rays that
// start inside a collider.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsScene.h"

using namespace physics_test;
using railsite::test::TestApp;

namespace {

// Along +X: a box at x = 3 (layer 8), a trigger at x = 6, a box at x = 9 (layer 2), a box at
// x = 12; and a body at z = 5 made of two child boxes.
class QueryScene : public ::testing::Test {
protected:
    TestApp app;
    // The Machine is placed before its boxes are parented to it, and MakeBox sets world positions,
    // so Cab and Bucket end up at offsets -1 and 2 along X from the body. The test that moves the
    // body relies on those offsets.
    void SetUp() override {
        MakeBox("Near", {3, 0, 0}, {1, 1, 1})->layer = 8;
        MakeBox("Zone", {6, 0, 0}, {1, 1, 1}, true);
        MakeBox("Hidden", {9, 0, 0}, {1, 1, 1})->layer = 2;
        MakeBox("Far", {12, 0, 0}, {1, 1, 1});
        GameObject* machine = GameObject::Create("Machine");
        machine->transform()->SetPosition({0, 0, 5});
        AddBody(machine, true);
        MakeBox("Cab", {-1, 0, 5}, {1, 1, 1}, false, machine->transform());
        MakeBox("Bucket", {2, 0, 5}, {1, 1, 1}, false, machine->transform());
    }
};

// One ray and what it must hit. The distance is in world units from the origin, whatever the
// length of the direction, and is not looked at when no hit is expected.
struct RayCase {
    const char* name;
    Vector3 origin, direction;
    float maxDistance;
    int mask;
    const char* expected;  // "" for no hit
    float distance;
};

void PrintTo(const RayCase& c, std::ostream* os) { *os << c.name; }


class Rays : public QueryScene, public ::testing::WithParamInterface<RayCase> {};

TEST_P(Rays, NearestHitWithinReachOnTheMaskedLayers) {
    const RayCase& c = GetParam();
    RaycastHit hit;
    bool found = Physics::Raycast(c.origin, c.direction, hit, c.maxDistance, c.mask);
    // This has to be an ASSERT: the lines below dereference the hit collider, which is only filled
    // in when something was found. The early return also keeps the zero direction away from
    // glm::normalize.
    ASSERT_EQ(found, std::string(c.expected) != "");
    if (!found) return;
    EXPECT_EQ(hit.collider->name(), c.expected);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    // Rebuilds the point from the normalised direction. With direction {4, 0, 0} and distance 2.5
    // the point must be x = 2.5; a distance counted in direction lengths would give 0.625 instead.
    EXPECT_NEAR(glm::length(hit.point - (c.origin + glm::normalize(c.direction) * c.distance)), 0.0f, 1e-3f);
}

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr int kAll = Physics::AllLayers;
constexpr int kDefault = Physics::DefaultRaycastLayers;

// The boxes are 1 wide, so each distance is the centre minus 0.5 minus the start: Near 3 - 0.5 =
// 2.5, just past the 2.4 reach of OutOfReach, and Zone 5.5 from the origin but 2.5 from x = 3.
// From x = 7, Hidden is 1.5 away and Far 4.5. Going back from x = 6, the ray meets the far face of
// Near at 3.5, again 2.5 away.
INSTANTIATE_TEST_SUITE_P(
    Cases, Rays,
    ::testing::Values(
        RayCase{"Nearest", {0, 0, 0}, {1, 0, 0}, kInf, kDefault, "Near", 2.5f},
        RayCase{"UnnormalisedDirection", {0, 0, 0}, {4, 0, 0}, kInf, kDefault, "Near", 2.5f},
        RayCase{"OutOfReach", {0, 0, 0}, {1, 0, 0}, 2.4f, kDefault, "", 0},
        RayCase{"MaskSkipsLayer8AndHitsTheTrigger",
                {0, 0, 0},
                {1, 0, 0},
                kInf,
                kDefault & ~(1 << 8),
                "Zone",
                5.5f},
        RayCase{"DefaultMaskSkipsIgnoreRaycast", {7, 0, 0}, {1, 0, 0}, kInf, kDefault, "Far", 4.5f},
        RayCase{"AllLayersHitIgnoreRaycast", {7, 0, 0}, {1, 0, 0}, kInf, kAll, "Hidden", 1.5f},
        RayCase{"StartingInsideSkipsThatCollider", {3, 0, 0}, {1, 0, 0}, kInf, kDefault, "Zone", 2.5f},
        RayCase{"StartingInsideATrigger", {6, 0, 0}, {-1, 0, 0}, kInf, kDefault, "Near", 2.5f},
        RayCase{"ChildColliderOfABody", {2, 0, 0}, {0, 0, 1}, kInf, kDefault, "Bucket", 4.5f},
        RayCase{"ZeroDirection", {0, 0, 0}, {0, 0, 0}, kInf, kAll, "", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The segment to x = 2.4 ends 0.1 short of Near. The second cast uses a mask of layer 0 alone, so
// it passes Near on layer 8 and reports Zone, which has no body and so gives a null rigidbody.
TEST_F(QueryScene, LinecastStopsAtItsEnd) {
    RaycastHit hit;
    EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {2.4f, 0, 0}, hit));
    ASSERT_TRUE(Physics::Linecast({0, 0, 0}, {20, 0, 0}, hit, 1 << 0));
    EXPECT_EQ(hit.collider->name(), "Zone");
    EXPECT_EQ(hit.transform()->gameObject()->name, "Zone");
    EXPECT_EQ(hit.rigidbody(), nullptr);
}

// With all layers on, both the trigger and the box on layer 2 are listed. The Machine's boxes sit
// at z = 5, off this ray.
TEST_F(QueryScene, RaycastAllListsEveryHitNearestFirst) {
    std::vector<RaycastHit> hits = Physics::RaycastAll({0, 0, 0}, {1, 0, 0}, kInf, kAll);
    std::vector<std::string> names;
    for (auto& h : hits) names.push_back(h.collider->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Near", "Zone", "Hidden", "Far"}));
}

// No step runs between the move and the ray, so the query itself has to pick up the changed
// transform. Bucket then spans x = 1.5 to 2.5 and is met before Near, whose face is at 2.5, while
// Cab lies behind the origin.
TEST_F(QueryScene, QueriesSeeTransformsMovedThisFrame) {
    GameObject::Find("Machine")->transform()->SetPosition({0, 0, 0});  // the bucket now sits at x = 2
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider->name(), "Bucket");
    EXPECT_EQ(hit.rigidbody(), GameObject::Find("Machine")->GetComponent<Rigidbody>());
}

TEST_F(QueryScene, OverlapSphereFindsTouchingCollidersOnTheMask) {
    auto names = [](const std::vector<Collider*>& cs) {
        std::vector<std::string> out;
        for (Collider* c : cs) out.push_back(c->name());
        std::sort(out.begin(), out.end());
        return out;
    };
    EXPECT_EQ(names(Physics::OverlapSphere({4.5f, 0, 0}, 1.1f)), (std::vector<std::string>{"Near", "Zone"}));
    EXPECT_EQ(names(Physics::OverlapSphere({4.5f, 0, 0}, 1.1f, 1 << 8)), (std::vector<std::string>{"Near"}));
    EXPECT_EQ(names(Physics::OverlapSphere({4.5f, 0, 0}, 0.5f)), (std::vector<std::string>{}));
}

// The start height is 5 and the surface is at y = 0, so the same distance is due at every x. The
// tight tolerance would show precision lost as the ray moves out to x = 300.
TEST(Queries, HitsOnTheWideGroundAreExactFarFromItsCentre) {
    TestApp app;
    GameObject::Create("Ground")->AddComponent<GroundCollider>();
    for (float x : {0.0f, 40.0f, 300.0f}) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({x, 5, 7}, {0, -1, 0}, hit));
        EXPECT_NEAR(hit.distance, 5.0f, 1e-4f) << x;
        EXPECT_NEAR(hit.normal.y, 1.0f, 1e-5f);
    }
}

// Covers both ways out of the queries, a deactivated object and a disabled collider. No step runs
// after either change, so A must vanish and come back at once.
TEST(Queries, InactiveAndDisabledCollidersAreNotHit) {
    TestApp app;
    GameObject* a = MakeBox("A", {3, 0, 0}, {1, 1, 1});
    GameObject* b = MakeBox("B", {6, 0, 0}, {1, 1, 1});
    MakeBox("C", {9, 0, 0}, {1, 1, 1});
    a->SetActive(false);
    b->GetComponent<Collider>()->SetEnabled(false);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider->name(), "C");
    a->SetActive(true);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider->name(), "A");
}

// Width 2 times scale 2 gives 4, and the quarter turn about Y lays it along Z, so the half sizes
// are 0.5 in X and 2 in Z. The box then spans z = 1 to 5, which makes (1, 2, 5) the closest point
// to z = 10. A point already inside is returned unchanged.
TEST(Queries, BoundsAndClosestPointFollowScaleAndRotation) {
    TestApp app;
    GameObject* box = MakeBox("Box", {1, 2, 3}, {2, 1, 1});
    box->transform()->SetLocalScale({2, 1, 1});
    box->transform()->SetEulerAngles({0, 90, 0});  // the 4 m side now lies along Z
    Bounds b = box->GetComponent<Collider>()->bounds();
    EXPECT_NEAR(b.extents.x, 0.5f, 1e-4f);
    EXPECT_NEAR(b.extents.z, 2.0f, 1e-4f);
    Vector3 p = box->GetComponent<Collider>()->ClosestPoint({1, 2, 10});
    EXPECT_NEAR(glm::length(p - Vector3(1, 2, 5)), 0.0f, 1e-4f);
    Vector3 inside(1, 2, 3.5f);
    EXPECT_NEAR(glm::length(box->GetComponent<Collider>()->ClosestPoint(inside) - inside), 0.0f, 1e-6f);
}

}  // namespace

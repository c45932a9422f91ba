/*
 * Places colliders, asks Physics for overlaps and checks which objects come back and in what
 * order. The cases sit just inside or just outside a limit, so they pin down exact shapes,
 * scaling, layer masks, trigger handling and the moment at which a moved transform becomes visible
 * to queries. Most tests run no physics step at all, since queries must work from the current
 * transforms. The last one starts with no physics installed.
 */
#include <glm/gtc/quaternion.hpp>

#include "physics_fixture.h"

namespace marbo::test {
namespace {

using OverlapQuery = PhysicsTest;

// One probe point and whether a sphere of radius 0.01 there must touch the tile. The name becomes
// part of the test name, so it has to be unique and made of letters, digits or underscores.
struct ProbeCase {
    const char* name;
    Vec3 point;
    bool found;
};

class TinySphereProbe : public PhysicsTest, public ::testing::WithParamInterface<ProbeCase> {};

// A tile of thickness 0.4 centred at the origin: its top face is at y = 0.2.
TEST_P(TinySphereProbe, AgainstTileTopFace) {
    Box("Tile", {0, 0, 0}, {1, 0.4f, 1});
    const ProbeCase& c = GetParam();
    EXPECT_EQ(Physics::OverlapSphere(c.point, 0.01f).size(), c.found ? 1u : 0u);
}

// A probe counts when its distance to the tile is at most 0.01: y = 0.205 is 0.005 above the face,
// 0.215 is 0.015. The diagonal case lies 0.008 past the edge on both axes, within the radius on
// each but about 0.0113 away in a straight line.
INSTANTIATE_TEST_SUITE_P(Cases, TinySphereProbe,
                         ::testing::Values(ProbeCase{"JustInside", {0, 0.19f, 0}, true},
                                           ProbeCase{"OnTopFace", {0, 0.2f, 0}, true},
                                           ProbeCase{"WithinRadiusAbove", {0, 0.205f, 0}, true},
                                           ProbeCase{"JustAbove", {0, 0.215f, 0}, false},
                                           ProbeCase{"WellAbove", {0, 0.5f, 0}, false},
                                           ProbeCase{"InsideNearEdge", {0.495f, 0, -0.495f}, true},
                                           ProbeCase{"BesideEdge", {0.52f, 0, 0}, false},
                                           ProbeCase{"OffTheCornerDiagonally", {0.508f, 0.208f, 0}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OverlapQuery, AxisAlignedBoxFindsTilesInRegistrationOrder) {
    // Right is created before Left, so the expected "Right Left" below differs from the order
    // along x.
    Box("Right", {1, 0, 0}, {1, 0.4f, 1});
    Box("Left", {0, 0, 0}, {1, 0.4f, 1});
    Box("Far", {5, 0, 0}, {1, 0.4f, 1});
    // A flat box just under a cube standing on the left tile, as a standing check uses.
    EXPECT_EQ(Names(Physics::OverlapBox({0, 0.2f, 0}, {0.4f, 0.01f, 0.49f})), "Left");
    // The query spans x 0.1 to 0.9 and the tiles meet at 0.5, so it reaches both.
    EXPECT_EQ(Names(Physics::OverlapBox({0.5f, 0.2f, 0}, {0.4f, 0.01f, 0.49f})), "Right Left");
    // The query's underside is at 0.24, clear of the tiles' top at 0.2.
    EXPECT_EQ(Names(Physics::OverlapBox({0, 0.25f, 0}, {0.4f, 0.01f, 0.49f})), "");
}

TEST_F(OverlapQuery, TurnedShapesAreTestedExactlyNotByTheirBounds) {
    GameObject* tile = Box("Turned", {0, 0, 0}, Vec3(1));
    tile->transform().SetEulerAngles({0, 45, 0});
    // Inside the turned tile's bounding box but past its faces.
    EXPECT_TRUE(Physics::OverlapSphere({0.6f, 0, 0.6f}, 0.01f).empty());
    // Along the turned face's normal this point lies 0.69 * 0.707 = 0.488 out, just within the
    // half size of 0.5.
    EXPECT_EQ(Physics::OverlapSphere({0.69f, 0, 0}, 0.01f).size(), 1u);
    // A query box turned the same way, reaching just past the tile's corner or stopping short of it.
    const Quat turn = glm::angleAxis(glm::radians(45.f), Vec3(0, 1, 0));
    // The tile's corner is at x = 0.707 and the turned query reaches 0.354 from its centre, so it
    // starts at 0.946 here and at 0.696 in the next line. Unturned, the second query would start
    // at 0.8 and miss.
    EXPECT_EQ(Physics::OverlapBox({1.3f, 0, 0}, Vec3(0.25f), turn).size(), 0u);
    EXPECT_EQ(Physics::OverlapBox({1.05f, 0, 0}, Vec3(0.25f), turn).size(), 1u);
}

TEST_F(OverlapQuery, SphereColliderAndScale) {
    GameObject* ball = GameObject::Create("Ball");
    ball->transform().localScale = {2, 1, 1};  // the largest axis scales the radius
    ball->AddComponent<SphereCollider>()->radius = 0.5f;
    // The radius is 0.5 * 2 = 1 in every direction, also along y, where the scale is 1.
    EXPECT_EQ(Physics::OverlapSphere({0, 0.99f, 0}, 0.01f).size(), 1u);
    EXPECT_EQ(Physics::OverlapSphere({0, 1.02f, 0}, 0.01f).size(), 0u);
    EXPECT_EQ(Physics::OverlapBox({0, 1.05f, 0}, Vec3(0.1f)).size(), 1u);
}

TEST_F(OverlapQuery, LayerMaskAndTriggersFilterResults) {
    Box("Ground", {0, 0, 0}, Vec3(1), 8);
    Box("Water", {0, 0, 0}, Vec3(1), 9);
    Box("Sensor", {0, 0, 0}, Vec3(1), 8, true);
    const Vec3 p{0, 0, 0};
    EXPECT_EQ(Names(Physics::OverlapSphere(p, 0.01f)), "Ground Water Sensor");
    EXPECT_EQ(Names(Physics::OverlapSphere(p, 0.01f, 1 << 8)), "Ground Sensor");
    // A mask bit for a layer that holds nothing adds no hits.
    EXPECT_EQ(Names(Physics::OverlapSphere(p, 0.01f, (1 << 9) | (1 << 3))), "Water");
    EXPECT_EQ(Names(Physics::OverlapSphere(p, 0.01f, 0)), "");
    EXPECT_EQ(Names(Physics::OverlapSphere(p, 0.01f, 1 << 8, QueryTriggerInteraction::Ignore)), "Ground");
    Physics::SetQueriesHitTriggers(false);
    // With no interaction given, the query follows the global setting; the explicit Collide below
    // overrides it.
    EXPECT_EQ(Names(Physics::OverlapSphere(p, 0.01f, 1 << 8)), "Ground");
    EXPECT_EQ(Names(Physics::OverlapSphere(p, 0.01f, 1 << 8, QueryTriggerInteraction::Collide)),
              "Ground Sensor");
}

TEST_F(OverlapQuery, SeesBodiesMovedThisFrameBeforeAnyStep) {
    GameObject* board = GameObject::Create("Board");
    GameObject* tile = Box("Tile", {0, 0, 0}, {1, 0.4f, 1});
    tile->transform().SetParent(&board->transform());
    GameObject* lift = Box("Lift", {0, 0, 3}, {1, 0.4f, 1});
    lift->AddComponent<Rigidbody>()->isKinematic = true;
    // The step gives the lift's body a pose in the world, so the later queries must notice that
    // its transform has moved since.
    Steps(1);

    tile->transform().localPosition = {4, 0, 0};
    EXPECT_EQ(Names(Physics::OverlapSphere({4, 0.2f, 0}, 0.01f)), "Tile");
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0.2f, 0}, 0.01f)), "");
    board->transform().localPosition = {0, 1, 0};  // moving the parent carries the tile
    EXPECT_EQ(Names(Physics::OverlapSphere({4, 1.2f, 0}, 0.01f)), "Tile");
    // The new y scale of 2 replaces 0.4, lifting the tile's top from 1.2 to 2, so a probe at 1.9
    // now hits.
    tile->transform().localScale = {1, 2, 1};
    EXPECT_EQ(Names(Physics::OverlapSphere({4, 1.9f, 0}, 0.01f)), "Tile");
    lift->transform().localPosition = {0, 2, 3};
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 2.2f, 3}, 0.01f)), "Lift");

    // With automatic syncing off, queries see the bodies where the last step or sync left them.
    Physics::SetAutoSyncTransforms(false);
    lift->transform().localPosition = {0, 5, 3};
    // The lift's transform is already at y = 5, but the world still holds it at 2 until
    // SyncTransforms runs.
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 2.2f, 3}, 0.01f)), "Lift");
    Physics::SyncTransforms();
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 5.2f, 3}, 0.01f)), "Lift");
}

TEST_F(OverlapQuery, DisabledAndNewColliders) {
    GameObject* tile = Box("Tile", {0, 0, 0}, Vec3(1));
    auto* collider = tile->GetComponent<BoxCollider>();
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 0.01f).size(), 1u);
    collider->SetEnabled(false);
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 0.01f).empty());
    collider->SetEnabled(true);
    // Switching off the object hides the collider even though the component itself is enabled
    // again.
    tile->SetActive(false);
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 0.01f).empty());
    tile->SetActive(true);
    // Asserted, not just expected, because the next line indexes the result.
    ASSERT_EQ(Physics::OverlapSphere({0, 0, 0}, 0.01f).size(), 1u);
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 0.01f)[0], collider);

    std::vector<Collider*> reused;
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 0}, 0.01f, reused), 1);
    // The vector still holds the earlier hit; the call has to empty it, not append to it.
    EXPECT_EQ(Physics::OverlapBoxNonAlloc({9, 9, 9}, Vec3(0.1f), reused), 0);
    EXPECT_TRUE(reused.empty());
}

TEST(OverlapQueryWithoutPhysics, FindsNothing) {
    Log::SetQuiet(true);
    Engine e;
    GameObject::Create("Tile")->AddComponent<BoxCollider>();
    // With no world installed a query gives an empty result instead of failing.
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 1.f).empty());
    // Installing later takes in the colliders already enabled.
    InstallPhysics(e);
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 1.f).size(), 1u);
    // A second install hands back the existing world.
    EXPECT_EQ(&InstallPhysics(e), PhysicsWorld::Current());
}

}  // namespace
}  // namespace marbo::test

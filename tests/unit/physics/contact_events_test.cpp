/*
 * Builds small scenes, steps them through the physics world and compares the contact callbacks
 * that objects hear with the exact sequence expected. A ContactLog attached with Events notes
 * entries such as "TriggerEnter:Ball" followed by @ and the step; Summary leaves the step out and
 * folds repeats into a form like "TriggerStay:Ball*2". Most scenes log both objects of a pair,
 * because the two sides can be told different things. How long a contact lasts is often read from
 * the log, so those tests fix the shape of a sequence and not its length.
 */
#include <cmath>

#include "physics_fixture.h"

namespace marbo::test {
namespace {

using ContactEvents = PhysicsTest;

TEST_F(ContactEvents, BodyFallingThroughTriggerEntersStaysAndExitsOnBothSides) {
    GameObject* zone = Box("Zone", {0, 0, 0}, {2, 0.4f, 2}, 0, true);
    GameObject* ball = DynamicBox("Ball", {0, 3, 0}, Vec3(0.5f));
    ContactLog* zoneLog = Events(zone);
    ContactLog* ballLog = Events(ball);
    zoneLog->SetEnabled(false);  // switched-off components still hear contacts

    Steps(150);

    // The ball has fallen on well past the zone, so the trigger reported it without holding it up.
    EXPECT_LT(ball->transform().position().y, -3.f);
    // The count depends on the speed of the fall, so it is taken from the zone's log. Using the
    // same number for the ball's log also demands that both sides heard equally many stays.
    const int stays = zoneLog->Count("TriggerStay:Ball");
    ASSERT_GT(stays, 0);
    EXPECT_EQ(zoneLog->Summary(),
              "TriggerEnter:Ball TriggerStay:Ball*" + std::to_string(stays) + " TriggerExit:Ball");
    EXPECT_EQ(ballLog->Summary(),
              "TriggerEnter:Zone TriggerStay:Zone*" + std::to_string(stays) + " TriggerExit:Zone");
    // Both sides hear each event in the same step, and every step in between is a stay.
    for (size_t i = 0; i < zoneLog->events.size(); ++i) {
        const std::string& z = zoneLog->events[i];
        const std::string& b = ballLog->events[i];
        // Compares the part from the @ on, which is the step number.
        EXPECT_EQ(z.substr(z.rfind('@')), b.substr(b.rfind('@')));
    }
    const auto stepOf = [](const std::string& e) { return std::stoll(e.substr(e.rfind('@') + 1)); };
    // An enter at step 40 with three stays at 41 to 43 has its exit at 44, and 44 - 40 = 3 + 1. A
    // missed step or a doubled stay would break the equation.
    EXPECT_EQ(stepOf(zoneLog->events.back()) - stepOf(zoneLog->events.front()), stays + 1);
}

TEST_F(ContactEvents, BodyLandingOnSolidTileEntersOnceThenStaysEveryStep) {
    GameObject* tile = Box("Tile", {0, 0, 0}, {1, 0.4f, 1});
    GameObject* ball = DynamicBox("Ball", {0, 2, 0}, Vec3(0.5f));
    ContactLog* tileLog = Events(tile);
    ContactLog* ballLog = Events(ball);

    Steps(120);

    // Resting on the top face: tile top 0.2 plus half the ball.
    EXPECT_NEAR(ball->transform().position().y, 0.45f, 0.01f);
    const int stays = tileLog->Count("CollisionStay:Ball");
    // A body at rest must go on reporting stays; stopping once it has settled would fail here or
    // in the summary.
    ASSERT_GT(stays, 30);
    // One enter and no exit: a bounce that broke the contact would add more of both.
    EXPECT_EQ(tileLog->Summary(), "CollisionEnter:Ball CollisionStay:Ball*" + std::to_string(stays));
    EXPECT_EQ(ballLog->Summary(), "CollisionEnter:Tile CollisionStay:Tile*" + std::to_string(stays));

    // Normals point from the other body toward the receiver; velocity is the receiver's minus the other's.
    const Collision& ballHit = ballLog->collisions.front();
    const Collision& tileHit = tileLog->collisions.front();
    EXPECT_EQ(ballHit.gameObject, tile);
    EXPECT_NEAR(ballHit.normal.y, 1.f, 1e-3f);
    EXPECT_NEAR(tileHit.normal.y, -1.f, 1e-3f);
    // This has to be the speed of approach. Taken after the tile has stopped the ball, it would be
    // close to 0.
    EXPECT_LT(ballHit.relativeVelocity.y, -3.f);
    EXPECT_FLOAT_EQ(tileHit.relativeVelocity.y, -ballHit.relativeVelocity.y);
    // The contact lies on the top face of the tile, at 0.4 / 2 = 0.2.
    EXPECT_NEAR(ballHit.point.y, 0.2f, 0.05f);
}

// One kind of mover and whether it should be heard. The body decides, not the trigger flag:
// without a Rigidbody the cube counts as static, and two static colliders give no events.
struct MoverCase {
    const char* name;
    bool moverHasKinematicBody;
    bool moverIsTrigger;
    bool expectEvents;
};

class TriggerMover : public PhysicsTest, public ::testing::WithParamInterface<MoverCase> {};

// A cube moved by setting its transform every frame, as tweens do, sweeping across a static trigger.
TEST_P(TriggerMover, CrossingStaticTrigger) {
    const MoverCase& c = GetParam();
    GameObject* plate = Box("Plate", {0, 0, 0}, Vec3(1), 0, true);
    GameObject* cube = GameObject::Create("Cube");
    cube->transform().localPosition = {-3, 0, 0};
    cube->transform().localScale = Vec3(0.5f);
    // Kinematic, so gravity and contacts leave the cube alone and the transform alone decides
    // where it is.
    if (c.moverHasKinematicBody) cube->AddComponent<Rigidbody>()->isKinematic = true;
    cube->AddComponent<BoxCollider>()->isTrigger = c.moverIsTrigger;
    ContactLog* plateLog = Events(plate);
    ContactLog* cubeLog = Events(cube);

    for (int i = 0; i < 120; ++i) {
        // 120 frames of 0.05 carry the cube from -3 to 3. It overlaps the plate while x is between
        // -0.75 and 0.75, which is about 30 frames, so the crossing cannot fall between two steps.
        cube->transform().localPosition.x += 0.05f;
        engine.Frame(1.f / 60);
    }

    EXPECT_NEAR(cube->transform().position().x, 3.f, 1e-3f);  // nothing pushed it off its path
    // The cube passes through the plate in these cases too, yet neither side may hear anything.
    if (!c.expectEvents) {
        EXPECT_EQ(plateLog->Summary(), "");
        EXPECT_EQ(cubeLog->Summary(), "");
        return;
    }
    const int stays = plateLog->Count("TriggerStay:Cube");
    ASSERT_GT(stays, 0);
    EXPECT_EQ(plateLog->Summary(),
              "TriggerEnter:Cube TriggerStay:Cube*" + std::to_string(stays) + " TriggerExit:Cube");
    EXPECT_EQ(cubeLog->Summary(),
              "TriggerEnter:Plate TriggerStay:Plate*" + std::to_string(stays) + " TriggerExit:Plate");
}

// The last argument makes the case name part of the test name. GoogleTest needs such names to be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, TriggerMover,
                         ::testing::Values(MoverCase{"KinematicSolid", true, false, true},
                                           MoverCase{"KinematicTrigger", true, true, true},
                                           MoverCase{"StaticSolid", false, false, false},
                                           MoverCase{"StaticTrigger", false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Ways for the cube to drop out of a contact without moving away.
enum class Leave { DisableCollider, DeactivateObject, DestroyObject, DestroyCollider, DisableRigidbody };

struct LeaveCase {
    const char* name;
    Leave how;
    bool leaverHearsExit;  // the leaving object's own components are told too
};

class LeavingBody : public PhysicsTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeavingBody, InsideTriggerGivesExitToTheOtherSide) {
    const LeaveCase& c = GetParam();
    GameObject* plate = Box("Plate", {0, 0, 0}, Vec3(1), 0, true);
    GameObject* cube = GameObject::Create("Cube");
    cube->transform().localScale = Vec3(0.5f);
    auto* body = cube->AddComponent<Rigidbody>();
    // Holds the cube in place inside the plate, so nothing but the chosen action can end the
    // contact.
    body->isKinematic = true;
    auto* collider = cube->AddComponent<BoxCollider>();
    ContactLog* plateLog = Events(plate);
    ContactLog* cubeLog = Events(cube);
    Steps(3);
    // Three steps are one enter and two stays, the known starting point for what follows.
    ASSERT_EQ(plateLog->Summary(), "TriggerEnter:Cube TriggerStay:Cube*2");

    switch (c.how) {
        case Leave::DisableCollider:
            collider->SetEnabled(false);
            break;
        case Leave::DeactivateObject:
            cube->SetActive(false);
            break;
        case Leave::DestroyObject:
            GameObject::Destroy(cube);
            break;
        case Leave::DestroyCollider:
            GameObject::Destroy(collider);
            break;
        case Leave::DisableRigidbody:
            // The collider stays, but without an active body it counts as static.
            body->SetEnabled(false);
            break;  // a static body cannot touch a static trigger
    }
    // Destroying waits for the end of the frame, so one more stay may come first.
    Steps(5);

    const int stays = plateLog->Count("TriggerStay:Cube");
    EXPECT_EQ(plateLog->Summary(),
              "TriggerEnter:Cube TriggerStay:Cube*" + std::to_string(stays) + " TriggerExit:Cube");
    // Two stays were heard before the action, and a delayed destruction may add one more.
    EXPECT_LE(stays, 3);
    // With the whole object destroyed its log is gone as well, so cubeLog must not be read.
    if (c.how != Leave::DestroyObject) {
        // The leaver hears its own exit when just one component was switched off or destroyed. A
        // deactivated object is told nothing, although its log can still be read.
        EXPECT_EQ(cubeLog->Summary(), "TriggerEnter:Plate TriggerStay:Plate*" + std::to_string(stays) +
                                          (c.leaverHearsExit ? " TriggerExit:Plate" : ""));
    }
    // The pair must be forgotten, not merely reported, or it could send further events later.
    EXPECT_EQ(world->touchingPairCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, LeavingBody,
                         ::testing::Values(LeaveCase{"DisableCollider", Leave::DisableCollider, true},
                                           LeaveCase{"DeactivateObject", Leave::DeactivateObject, false},
                                           LeaveCase{"DestroyObject", Leave::DestroyObject, false},
                                           LeaveCase{"DestroyCollider", Leave::DestroyCollider, true},
                                           LeaveCase{"DisableRigidbody", Leave::DisableRigidbody, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContactEvents, TileSwitchedOffUnderRestingBodyGivesExitAndTheBodyFalls) {
    GameObject* tile = Box("Tile", {0, 0, 0}, {1, 0.4f, 1});
    // Starts 0.01 above its resting height of 0.2 + 0.25 = 0.45, so it touches the tile almost at
    // once.
    GameObject* ball = DynamicBox("Ball", {0, 0.46f, 0}, Vec3(0.5f));
    ContactLog* ballLog = Events(ball);
    Steps(20);
    ASSERT_EQ(ballLog->Count("CollisionEnter:Tile"), 1);

    tile->SetActive(false);
    // Checked before another step is taken: SetActive itself must deliver the exit. The part from
    // the @ on is cut off because the step does not matter here.
    ASSERT_EQ(ballLog->events.back().substr(0, ballLog->events.back().rfind('@')), "CollisionExit:Tile");
    const size_t afterExit = ballLog->events.size();
    Steps(30);

    // The exit was sent inside SetActive, so the following steps must not send it again.
    EXPECT_EQ(ballLog->events.size(), afterExit);
    // The ball must also wake up and fall; without that it would hang where the tile was.
    EXPECT_LT(ball->transform().position().y, -0.5f);
}

TEST_F(ContactEvents, ResizingARestingBodyEveryFrameKeepsOneContact) {
    // Squash-and-stretch tweens change the scale of a resting dynamic cube every frame.
    Box("Tile", {0, 0, 0}, {1, 0.4f, 1});
    // Half the height, 0.1, on the tile top at 0.2 gives 0.3, so the cube starts at rest.
    GameObject* cube = DynamicBox("Cube", {0, 0.3f, 0}, {0.6f, 0.2f, 0.6f});
    ContactLog* cubeLog = Events(cube);
    for (int i = 0; i < 120; ++i) {
        // Alternates the width between 0.66 and 0.6, so the collider has a new size in each frame.
        cube->transform().localScale.x = i % 2 ? 0.6f : 0.66f;
        engine.Frame(1.f / 60);
    }
    const int stays = cubeLog->Count("CollisionStay:Tile");
    // An exit and a new enter around a resize would show up here as extra entries.
    EXPECT_EQ(cubeLog->Summary(), "CollisionEnter:Tile CollisionStay:Tile*" + std::to_string(stays));
    EXPECT_NEAR(cube->transform().position().y, 0.3f, 0.01f);
    // The resizing must not push the cube sideways or, as checked above, up or down.
    EXPECT_NEAR(cube->transform().position().x, 0.f, 1e-3f);
}

TEST_F(ContactEvents, HandlerSwitchingOffItsOwnObjectOnEnterEndsThePairAtOnce) {
    // A pickup that hides itself when touched: the cube hears enter then exit, and no stay.
    GameObject* pickup = Box("Diamond", {0, 0, 0}, Vec3(0.5f), 0, true);
    GameObject* cube = DynamicBox("Player", {0, 1.5f, 0}, Vec3(0.5f));
    ContactLog* pickupLog = Events(pickup);
    ContactLog* cubeLog = Events(cube);
    // Runs while the contact is being reported, so the world has to cope with one side
    // disappearing in the middle of it. The captured locals outlive the steps below.
    pickupLog->onEvent = [&](const std::string& kind, GameObject&) {
        if (kind == "TriggerEnter") pickup->SetActive(false);
    };

    Steps(80);

    // No exit here, because an object that has been switched off is not told about it.
    EXPECT_EQ(pickupLog->Summary(), "TriggerEnter:Player");
    // The cube must get both halves of the pair, in this order, even though the pickup vanished
    // during the enter.
    EXPECT_EQ(cubeLog->Summary(), "TriggerEnter:Diamond TriggerExit:Diamond");
}

TEST_F(ContactEvents, EventsFollowRegistrationOrderExitsFirst) {
    // One step where a block arrives on a tile as another body leaves it: the tile hears the exit first.
    GameObject* tile = Box("Tile", {0, 0, 0}, Vec3(1), 0, true);
    GameObject* leaver = Box("Leaver", {0, 0, 0}, Vec3(0.5f));
    leaver->AddComponent<Rigidbody>()->isKinematic = true;
    GameObject* arriver = Box("Arriver", {5, 0, 0}, Vec3(0.5f));
    arriver->AddComponent<Rigidbody>()->isKinematic = true;
    ContactLog* tileLog = Events(tile);
    // Two steps give the tile an enter and a stay for the leaver, while the arriver is still 5
    // away.
    Steps(2);

    // Both bodies are moved before the same step, so the exit and the enter compete for their
    // place in it.
    leaver->transform().localPosition.x = -5;
    arriver->transform().localPosition.x = 0;
    Steps(1);

    // Two entries from the first steps and two from the last one. This is fatal because the index
    // size() - 2 would wrap around on a shorter list.
    ASSERT_GE(tileLog->events.size(), 4u);
    const auto bare = [](const std::string& e) { return e.substr(0, e.rfind('@')); };
    // The exit comes next to last and the enter last, so a handler that keeps track of who is on
    // the tile sees it emptied before it is taken again.
    EXPECT_EQ(bare(tileLog->events[tileLog->events.size() - 2]), "TriggerExit:Leaver");
    EXPECT_EQ(bare(tileLog->events.back()), "TriggerEnter:Arriver");
}

}  // namespace
}  // namespace marbo::test

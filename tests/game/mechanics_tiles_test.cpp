/*
 * Runs blocks, coloured tiles, a pull column and a landing sensor in simulated time and checks how
 * they react to the cube or to another body. Each test hands its build step to extraObjects, which
 * Load runs while the scene is made, then swipes the cube toward the tile (-1, 0) and lets time
 * pass before it reads the result. Objects and their fields therefore have to be set up in that
 * step, not after Load. What a mechanic should reveal starts inactive, and as GameObject::Find
 * passes over inactive objects, finding the name proves that it was switched on.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/render/mesh_renderer.h"
#include "game/mechanics/go_center.h"
#include "game/mechanics/player_colid_check_level1.h"
#include "game/mechanics/pusher_lvl2.h"
#include "game/mechanics/pusher_lvl7.h"
#include "game/mechanics/red_or_green.h"
#include "tests/game/cube_fixture.h"

using namespace marbo;
using namespace marbo::game;
using namespace marbo::game::testing;

namespace {

class TileMechanicsTest : public CubeFixture {
  protected:
    /// The flat board with the tile (-1, 0) raised by `rise`.
    static std::vector<TileCell> BoardWithNeighbour(float rise) {
        // Works on a copy of the flat board, so the other tiles keep their height and the cube
        // still starts on level ground.
        std::vector<TileCell> tiles = FlatBoard();
        for (TileCell& t : tiles)
            if (t.x == -1 && t.z == 0) t.top = rise;
        return tiles;
    }
    // The returned pointer is the way to hand the object to a mechanic, since Find does not see it
    // until it is active again.
    static GameObject* MakeInactive(const char* name) {
        GameObject* o = GameObject::Create(name);
        o->SetActive(false);
        return o;
    }
    /// Makes the raised tile (-1, 0) a pusher block: a bump turns back before the cube reaches a tile's
    /// side, so a pusher's collider stands 0.1 proud of its cell.
    GameObject* PusherBlock() {
        GameObject* wall = Tile(-1, 0);
        wall->GetComponent<BoxCollider>()->size = {1.2f, 1.f, 1.2f};
        Animator* a = wall->AddComponent<Animator>();
        a->controller = &push;
        // Off from the start, so an enabled Animator after the bump can only be the pusher's
        // doing.
        a->SetEnabled(false);
        return wall;
    }
    // It has no states or parameters, which is enough because the tests read just the Animator's
    // enabled flag. As a fixture member it outlives the build step that takes its address.
    AnimatorController push;
};

// The cube bumps into the pusher block (-1, 0), one unit higher than its tile.
TEST_F(TileMechanicsTest, BumpingThePusherStartsItsAnimationAndRevealsTheHiddenBlock) {
    extraObjects = [this] { PusherBlock()->AddComponent<pusherLvl2>()->hidCube = MakeInactive("Hidden"); };
    Load(BoardWithNeighbour(1.f));
    EXPECT_FALSE(GameObject::Find("Hidden"));
    SwipeBy(kRightForward);
    Seconds(1.f);
    // The cube turns back at the raised block, and such a turn does not count as a move.
    EXPECT_EQ(moves(), 0) << "a bump";
    EXPECT_TRUE(Tile(-1, 0)->GetComponent<Animator>()->enabled());
    EXPECT_TRUE(GameObject::Find("Hidden"));
}

TEST_F(TileMechanicsTest, TheWallPusherSwapsItsBlocksAtOnceAndExplodes0_35sLater) {
    extraObjects = [this] {
        pusherLvl7* p = PusherBlock()->AddComponent<pusherLvl7>();
        p->booom = MakeInactive("Boom");
        p->showCube = MakeInactive("Shown");
        p->hideCube = GameObject::Create("Hidden");
    };
    Load(BoardWithNeighbour(1.f));
    SwipeBy(kRightForward);
    // The negative value means "not seen yet". The loop gives up after 60 frames, so a pusher that
    // never reacts fails the assertion below instead of hanging the test.
    double touch = -1;
    for (int i = 0; i < 60 && touch < 0; ++i) {
        Frames(1);
        if (GameObject::Find("Shown")) touch = Time::timeAsDouble();
    }
    ASSERT_GE(touch, 0);
    // Read in the same frame in which the shown block appeared, so the swap has to be complete
    // within one frame.
    EXPECT_FALSE(GameObject::Find("Hidden"));
    EXPECT_TRUE(Tile(-1, 0)->GetComponent<Animator>()->enabled());
    while (Time::timeAsDouble() < touch + 0.3) Frames(1);
    // The explosion is due 0.35 s after the touch and is probed at 0.3 and 0.4 s. The 0.05 s on
    // either side absorb the whole frames by which the loops overshoot.
    EXPECT_FALSE(GameObject::Find("Boom"));
    while (Time::timeAsDouble() < touch + 0.4) Frames(1);
    EXPECT_TRUE(GameObject::Find("Boom"));
}

// `moveUpY` is a height in the world, not a distance. From the centre at -1 a limit of -0.5 gives
// a rise of 0.5, which takes about 1.7 s at 0.3 per second and so ends within the 3 s. A limit of
// -1.2 lies below the start and gives no rise. The red tile gets a limit of 5, so its standing
// still cannot be put down to the limit.
struct ColourCase {
    const char* name;
    bool green;
    float moveUpY;       // world height of the tile's centre it may rise to
    float expectedRise;  // after 3 s on it
    float expectedMass;
    bool lookOnChild;  // the new material on the child "Cube" (green) or on the tile itself (red)
};

// The tile (-1, 0) has its centre at y = -1; green tiles rise 0.3 units per second.
const ColourCase kColours[] = {
    {"GreenRisesToItsHeight", true, -0.5f, 0.5f, 1000.f, true},
    {"GreenAboveItsHeightStays", true, -1.2f, 0.f, 1000.f, true},
    {"RedGetsASmallMassAndDoesNotRise", false, 5.f, 0.f, 50.f, false},
};

class ColouredTileTest : public TileMechanicsTest, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(ColouredTileTest, ReactsToTheFirstTouchOfTheCube) {
    const ColourCase& c = GetParam();
    auto red = Material::Create("red");
    auto green = Material::Create("green");
    auto plain = Material::Create("plain");
    extraObjects = [&] {
        GameObject* tile = Tile(-1, 0);
        Rigidbody* body = tile->AddComponent<Rigidbody>();
        // Without gravity and with the other axes and the rotation frozen, the tile can move along
        // y alone, and it stays where it is until something drives or pushes it.
        body->useGravity = false;
        body->mass = 1000;
        body->constraints = RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionX |
                            RigidbodyConstraints::FreezePositionZ;
        tile->AddComponent<MeshRenderer>()->SetSharedMaterial(plain);
        GameObject* look = GameObject::Create("Cube");
        look->transform().SetParent(&tile->transform(), false);
        look->AddComponent<MeshRenderer>()->SetSharedMaterial(plain);
        redOrGreen* r = tile->AddComponent<redOrGreen>();
        r->green = c.green;
        r->redMat = red;
        r->greenMat = green;
        r->moveUpY = c.moveUpY;
    };
    Load();
    GameObject* tile = Tile(-1, 0);
    const float startY = tile->transform().position().y;
    // A full second without contact: a tile that started to rise by itself would show it here.
    Seconds(1.f);
    EXPECT_FLOAT_EQ(tile->transform().position().y, startY) << "nothing before the touch";
    SwipeBy(kRightForward);
    Seconds(3.f);
    const redOrGreen* r = tile->GetComponent<redOrGreen>();
    EXPECT_TRUE(r->isOn);
    EXPECT_FLOAT_EQ(tile->GetComponent<Rigidbody>()->mass, c.expectedMass);
    const auto& wanted = c.green ? green : red;
    const GameObject* looked = c.lookOnChild ? GameObject::Find("Cube") : tile;
    EXPECT_EQ(looked->GetComponent<MeshRenderer>()->sharedMaterial(), wanted);
    const float rise = tile->transform().position().y - startY;
    // A tile that must not rise is checked upward only, so being pressed down by the landing cube
    // is allowed.
    if (c.expectedRise > 0)
        EXPECT_NEAR(rise, c.expectedRise, 0.02f);
    else
        EXPECT_LE(rise, 0.001f) << "it never moves up";
    // The tile's top lies one unit above its centre, so the cube's expected height follows from
    // wherever the tile has come to.
    EXPECT_NEAR(cubePosition().y, RestHeight(tile->transform().position().y + 1.f), 0.03f)
        << "the cube rides on it";
}

INSTANTIATE_TEST_SUITE_P(Kinds, ColouredTileTest, ::testing::ValuesIn(kColours),
                         [](const ::testing::TestParamInfo<ColourCase>& info) { return info.param.name; });

// A pull column over the tile (-1, 0) draws the cube to 1.5 above the column's base.
TEST_F(TileMechanicsTest, ThePullMovesTheCubeAtMostATenthPerStepToItsPointAndHoldsItThere) {
    extraObjects = [] {
        GameObject* column = GameObject::Create("Column");
        // The column's base is at the height of a resting cube, so `topY` counts from there. The
        // volume reaches from 0.3 below the base to 3.3 above it and thus holds the cube both when
        // it lands and at the target point.
        column->transform().localPosition = {-1, RestHeight(0), 0};
        BoxCollider* volume = column->AddComponent<BoxCollider>();
        volume->isTrigger = true;
        volume->center = {0, 1.5f, 0};
        volume->size = {0.6f, 3.6f, 0.6f};
        column->AddComponent<GoCenter>()->topY = 1.5f;
    };
    Load();
    SwipeBy(kRightForward);
    Seconds(0.45f);  // the hop has landed
    const Vec3 point{-1, RestHeight(0) + 1.5f, 0};
    float previous = glm::distance(cubePosition(), point);
    for (int i = 0; i < 40; ++i) {
        // The pull is limited per physics step, and a frame need not contain one. Waiting until
        // the fixed time changes makes each round compare the positions before and after a step.
        const float lastStep = Time::fixedTime();
        while (Time::fixedTime() == lastStep) Frames(1);
        const float now = glm::distance(cubePosition(), point);
        // The difference is how much nearer the cube came in this round; the small addition covers
        // float rounding.
        EXPECT_LE(previous - now, GoCenter::kPullPerStep + 1e-4f);
        previous = now;
    }
    // The way is about 1.5 units. At a tenth per step that takes some 15 steps, so the 40 rounds
    // are ample.
    EXPECT_LT(previous, 0.01f);
    Seconds(2.f);
    EXPECT_LT(glm::distance(cubePosition(), point), 0.01f) << "held at the point";
}

TEST_F(TileMechanicsTest, TheLandingSensorFiresOnceForTheFirstBodyOfAnyKind) {
    extraObjects = [this] {
        Tile(-1, 0)->AddComponent<playerColidCheckLevel1>();
        GameObject* crate = GameObject::Create("Crate");
        // The crate falls onto the sensor while Load lets the scene settle, so it comes before the
        // cube.
        crate->transform().localPosition = {-1, 1, 0};
        crate->transform().localScale = {0.2f, 0.2f, 0.2f};
        crate->AddComponent<Rigidbody>();
        crate->AddComponent<BoxCollider>();
    };
    Load();
    playerColidCheckLevel1* sensor = Tile(-1, 0)->GetComponent<playerColidCheckLevel1>();
    EXPECT_TRUE(sensor->playerOnTop) << "the crate landed";
    EXPECT_FALSE(sensor->available);
    // Cleared by hand so that a second firing would be visible; with the crate gone too, the cube
    // is the one body left to cause it.
    sensor->playerOnTop = false;  // the reader acts on it
    GameObject::Destroy(GameObject::Find("Crate"));
    SwipeBy(kRightForward);
    Seconds(1.f);
    EXPECT_FALSE(sensor->playerOnTop) << "spent";
}

}  // namespace

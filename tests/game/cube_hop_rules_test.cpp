/*
 * Runs swipes in a live scene and checks whether the cube hops one tile, bumps and returns, or
 * stays put, depending on the next tile's height, what stands on it and what it lacks. The usual
 * path is to load a board, watch one swipe with HopAndWatch, then have Observed judge the start,
 * reach and end position. Observed reads what HopAndWatch stored, so it must come second. Extra
 * objects and component changes go through extraObjects, which has to be assigned before Load. The
 * tests about swipe timing send their own swipes and compare positions directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/game/cube_fixture.h"

using namespace marbo;
using namespace marbo::game;
using namespace marbo::game::testing;

namespace {

// The result of one swipe, told from sideways movement alone. Other catches whatever fits none of
// the first three, so an odd movement fails the comparison instead of passing for a neighbouring
// outcome.
enum class Outcome { Hop, Bump, Nothing, Other };

const char* Name(Outcome o) {
    switch (o) {
        case Outcome::Hop:
            return "hop";
        case Outcome::Bump:
            return "bump";
        case Outcome::Nothing:
            return "nothing";
        case Outcome::Other:
            return "something else";
    }
    return "";
}

class CubeHopRulesTest : public CubeFixture {
  protected:
    // Loads a board of the cube's tile and one tile towards −x (RightForward) whose top is `rise` higher.
    void LoadStep(float rise, bool withPlatforms = true) {
        // Assigned even when the component stays, so that a callback left by an earlier load in
        // the same test is replaced.
        extraObjects = [this, withPlatforms] {
            if (!withPlatforms) GameObject::Destroy(Tile(-1, 0)->GetComponent<Platforms>());
        };
        Load({{0, 0, 0.f}, {-1, 0, rise}});
        // Confirms the board before a swipe is spent on it: with Platforms still present, the
        // level tile in the wall test would be an ordinary hop.
        ASSERT_EQ(Tile(-1, 0)->GetComponent<Platforms>() != nullptr, withPlatforms);
    }

    // Swipes RightForward and runs a second, noting how far the cube got towards −x and how high it rose.
    void HopAndWatch() {
        start = cubePosition();
        reach = 0;
        jumps = 0;
        jump()->onJump.AddListener([this] { ++jumps; });
        SwipeBy({100, 100});
        for (int i = 0; i < 60; ++i) {
            Frames(1);
            // Sampled every frame because a bump ends where it began, so the end position alone
            // cannot tell it from no movement at all.
            reach = std::max(reach, start.x - cubePosition().x);
        }
    }

    Outcome Observed() const {
        const Vec3 end = cubePosition();
        // From a start at x 0, ending at -1 is a hop. Ending at 0 is a bump with a reach of 0.5,
        // nothing with a reach of 0, and Other with 0.1, which lies between the two limits. Height
        // plays no part here, so tests that care about it check y themselves.
        if (std::abs(end.x - (start.x - 1.f)) < 1e-3f) return Outcome::Hop;
        if (std::abs(end.x - start.x) < 1e-3f && reach > 0.2f) return Outcome::Bump;
        if (std::abs(end.x - start.x) < 1e-3f && reach < 1e-3f) return Outcome::Nothing;
        return Outcome::Other;
    }

    Vec3 start{0, 0, 0};
    float reach = 0;
    int jumps = 0;
};

TEST_F(CubeHopRulesTest, TheHeightOfTheTargetTileDecides) {
    struct Case {
        float rise;
        Outcome outcome;
    };
    // Rises from -0.785 to 0.615 are hopped. Just above that, 0.62 and 0.7 give no movement, while
    // 0.8 and 1.1 are high enough to bump into. A tile too far down has no such wall, so -0.79 and
    // -0.8 both give nothing.
    const Case cases[] = {
        {0.f, Outcome::Hop},   {0.6f, Outcome::Hop},  {-0.78f, Outcome::Hop},    {0.7f, Outcome::Nothing},
        {0.8f, Outcome::Bump}, {1.1f, Outcome::Bump}, {-0.8f, Outcome::Nothing}, {-0.3f, Outcome::Hop},
        // Both ends of the reach are included.
        {0.615f, Outcome::Hop}, {-0.785f, Outcome::Hop}, {0.62f, Outcome::Nothing}, {-0.79f, Outcome::Nothing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("rise " + std::to_string(c.rise) + ", expected " + Name(c.outcome));
        LoadStep(c.rise);
        HopAndWatch();
        // Gives the cube time to settle before its end position is judged; reach keeps the value
        // from the watched second.
        Seconds(0.5f);
        EXPECT_EQ(Observed(), c.outcome)
            << "ended at " << cubePosition().x << ", " << cubePosition().y << ", reach " << reach;
        // A bump moves the cube but must raise neither the onJump count nor the move count.
        const bool counted = c.outcome == Outcome::Hop;
        EXPECT_EQ(jumps, counted ? 1 : 0);
        EXPECT_EQ(moves(), counted ? 1 : 0);
        if (c.outcome == Outcome::Hop)
            EXPECT_NEAR(cubePosition().y, RestHeight(c.rise), 5e-3f);
        else
            EXPECT_NEAR(cubePosition().y, start.y, 5e-3f);
    }
}

TEST_F(CubeHopRulesTest, AnOccupiedTileIsAWallAtAnyHeight) {
    // All three rises lie inside the hop range, so it is the block that turns the hop into a bump.
    for (float rise : {0.f, -0.5f, 0.5f}) {
        SCOPED_TRACE("rise " + std::to_string(rise));
        extraObjects = [rise] {
            GameObject* block = GameObject::Create("Block");
            block->tag = "pusher";
            // The block is 0.5 high, so a centre 0.25 above the tile's top rests it on the
            // surface: for rise 0.5 it spans 0.5 to 1.0.
            block->transform().localPosition = {-1, rise + 0.25f, 0};
            block->transform().localScale = {0.5f, 0.5f, 0.5f};
            block->AddComponent<Rigidbody>();
            block->AddComponent<BoxCollider>();
        };
        Load({{0, 0, 0.f}, {-1, 0, rise}});
        // The mark must be set before the swipe, otherwise the tile would still count as free.
        ASSERT_TRUE(Tile(-1, 0)->GetComponent<Platforms>()->colideOnTop);
        HopAndWatch();
        Seconds(0.5f);
        EXPECT_EQ(Observed(), Outcome::Bump) << "reach " << reach;
        EXPECT_EQ(moves(), 0);
    }
}

TEST_F(CubeHopRulesTest, ATileWithoutTheTileComponentIsOnlyAWall) {
    // A level tile that could normally be hopped to gives nothing without its Platforms component,
    // yet one 0.9 higher still stops the cube as a bump.
    LoadStep(0.f, false);
    HopAndWatch();
    EXPECT_EQ(Observed(), Outcome::Nothing);

    LoadStep(0.9f, false);
    HopAndWatch();
    Seconds(0.5f);
    EXPECT_EQ(Observed(), Outcome::Bump);
    EXPECT_EQ(moves(), 0);
}

TEST_F(CubeHopRulesTest, NoTileOrNoProbeMeansNoHop) {
    Load({{0, 0, 0.f}});
    HopAndWatch();
    EXPECT_EQ(Observed(), Outcome::Nothing);

    Load();
    // The tile towards −x is present this time, so the missing checker alone has to prevent the
    // hop.
    GameObject::Destroy(&cube()->transform().Find("MoveCheckers/RightForwardChecker")->gameObject());
    Frames(1);
    HopAndWatch();
    EXPECT_EQ(Observed(), Outcome::Nothing);
    // The other directions still work.
    SwipeBy({-100, 100});
    Seconds(1.f);
    EXPECT_NEAR(cubePosition().z, -1.f, 1e-3f);
}

TEST_F(CubeHopRulesTest, ASwipeInMidBumpIsIgnoredAndABumpCountsNoMove) {
    LoadStep(1.f);
    // Stored by hand because this test times its own swipes and does not use HopAndWatch.
    start = cubePosition();
    SwipeBy({100, 100});
    Seconds(0.1f);
    // Shows that a bump also counts as hopping, which is the state the next two swipes must run
    // into.
    ASSERT_TRUE(jump()->IsHopping());
    SwipeBy({-100, 100});  // would hop towards −z from the ground
    Seconds(0.1f);
    SwipeBy({100, -100});
    Seconds(1.f);
    EXPECT_NEAR(cubePosition().x, start.x, 1e-3f);
    EXPECT_NEAR(cubePosition().z, start.z, 1e-3f);
    EXPECT_EQ(moves(), 0);
}

TEST_F(CubeHopRulesTest, ThePusherMarkClearsWhenAnyBodyLeavesTheTile) {
    // With alwaysNormal set the pusher never marks the tile; without it the tile is marked until a
    // body leaves.
    struct Case {
        bool alwaysNormal;
        bool markedWhileOn;
    };
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(c.alwaysNormal ? "alwaysNormal" : "normal");
        extraObjects = [c, this] {
            // Set before the block and the visitor exist, so the flag already holds at their first
            // contact.
            Tile(-1, 0)->GetComponent<Platforms>()->alwaysNormal = c.alwaysNormal;
            GameObject* block = GameObject::Create("Block");
            block->tag = "pusher";
            block->transform().localPosition = {-1.2f, 0.25f, 0};
            block->transform().localScale = {0.4f, 0.5f, 0.4f};
            block->AddComponent<Rigidbody>()->constraints = RigidbodyConstraints::FreezeRotation;
            block->AddComponent<BoxCollider>();
            GameObject* visitor = GameObject::Create("Visitor");
            // The block reaches from x -1.4 to -1.0 and the visitor from -0.85 to -0.65, so they
            // share the tile without touching each other. The visitor has no pusher tag, yet its
            // leaving clears the mark.
            visitor->transform().localPosition = {-0.75f, 0.1f, 0.3f};
            visitor->transform().localScale = {0.2f, 0.2f, 0.2f};
            visitor->AddComponent<Rigidbody>()->constraints = RigidbodyConstraints::FreezeRotation;
            visitor->AddComponent<BoxCollider>();
        };
        Load();
        Platforms* tile = Tile(-1, 0)->GetComponent<Platforms>();
        EXPECT_EQ(tile->colideOnTop, c.markedWhileOn);
        // The visitor leaves; the block is still on the tile.
        GameObject::Destroy(GameObject::Find("Visitor"));
        Frames(3);
        EXPECT_FALSE(tile->colideOnTop);
        // Proves that the mark was cleared while the tagged block still existed.
        EXPECT_NE(GameObject::Find("Block"), nullptr);
    }
}

}  // namespace

namespace {

TEST_F(CubeHopRulesTest, ASwipeDuringTheLandingSquashReachesEveryReachableHeight) {
    // The cube hops onto the tile towards −x and, while its landing squash still runs, is swiped on towards
    // the next one, as a quick player does. The squash lowers its centre; a tile at either end of the reach
    // must still be hopped to.
    struct Case {
        float rise;
        float afterLanding;  // seconds from the landing to the second swipe's release
    };
    const Case cases[] = {{0.6f, 0.06f}, {0.6f, 0.1f}, {0.6f, 0.2f},  {0.6f, 0.3f},  {-0.78f, 0.06f},
                          {-0.78f, 0.1f}, {-0.78f, 0.2f}, {0.3f, 0.15f}, {0.f, 0.06f}};
    for (const Case& c : cases) {
        SCOPED_TRACE("rise " + std::to_string(c.rise) + ", " + std::to_string(c.afterLanding) + " s after landing");
        Load({{0, 0, 0.f}, {-1, 0, 0.f}, {-2, 0, c.rise}});
        SwipeBy({100, 100});
        // A hop lasts 0.4 s, and the swipe's release comes two frames into SwipeBy, so those are
        // taken off the wait. For afterLanding 0.06 the wait is 0.4 + 0.06 - 2/60, about 0.427 s.
        Seconds(0.4f + c.afterLanding - 2 * kFrame);
        ASSERT_FALSE(jump()->IsHopping());
        ASSERT_NEAR(cubePosition().x, -1.f, 1e-3f);
        // If the squash were already over, the case would pass without testing the lowered centre.
        ASSERT_LT(cube()->transform().localScale.y, PlayerEffect::kRestScaleY - 1e-3f) << "not squashed";
        SwipeBy({100, 100});
        Seconds(1.f);
        EXPECT_NEAR(cubePosition().x, -2.f, 1e-3f);
        EXPECT_NEAR(cubePosition().y, RestHeight(c.rise), 5e-3f);
        EXPECT_EQ(moves(), 2);
    }
}

TEST_F(CubeHopRulesTest, ATriggerUnderTheCubeInMidHopIsNoGround) {
    // A diamond-like trigger over the next tile: the cube's standing probe passes through it on the way
    // down, and a swipe then must not start a hop from the air.
    for (int framesIn : {14, 16, 18, 20}) {
        SCOPED_TRACE(std::to_string(framesIn) + " frames into the hop");
        extraObjects = [] {
            GameObject* pickup = GameObject::Create("Diamond");
            pickup->tag = "Diamond";
            pickup->transform().localPosition = {-1, 0.25f, 0};
            pickup->transform().localScale = {0.4f, 0.4f, 0.4f};
            pickup->AddComponent<BoxCollider>()->isTrigger = true;
        };
        Load();
        SwipeBy({100, 100});
        // Leaves two frames for SwipeBy to reach its release: for 14 the wait is 12 frames.
        Frames(framesIn - 2);
        ASSERT_TRUE(jump()->IsHopping());
        SwipeBy({-100, 100});
        Seconds(1.f);
        EXPECT_NEAR(cubePosition().x, -1.f, 1e-3f);
        // A hop begun from the air would have shown up as a step towards −z and a second move.
        EXPECT_NEAR(cubePosition().z, 0.f, 1e-3f);
        EXPECT_EQ(moves(), 1);
    }
}

}  // namespace

/*
 * Checks that swipes and hop keys move the cube one tile in the direction the player sees on
 * screen, and that unsuitable input moves nothing. The table kHops ties a drag to its board step
 * and its screen corner, and both the swipe test and the key test feed it to ExpectHop. That
 * helper compares positions before and after, so the caller must note the position first and let
 * the hop land. It also expects a move count of one, so it suits a single hop on a freshly loaded
 * board.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/game/cube_fixture.h"

using namespace marbo;
using namespace marbo::game;
using namespace marbo::game::testing;

namespace {

using D = PlayerJumpDotween::Diraction;

struct HopCase {
    const char* name;
    D diraction;
    Vec2 swipe;   // screen drag in pixels, y up
    Vec3 step;    // expected move on the board
    Vec2 corner;  // signs of the expected move on screen
};

// The order matters, because the key test refers to these rows by index. The signs of the drag
// choose the row: {120, 80} is positive on both axes and leads to −x, while {70, -110} leads to
// +z.
const HopCase kHops[] = {
    {"RightForward", D::RightForward, {120, 80}, {-1, 0, 0}, {+1, +1}},
    {"LeftForward", D::LeftForward, {-90, 60}, {0, 0, -1}, {-1, +1}},
    {"RightBack", D::RightBack, {70, -110}, {0, 0, +1}, {+1, -1}},
    {"LeftBack", D::LeftBack, {-50, -40}, {+1, 0, 0}, {-1, -1}},
};

class CubeMovementTest : public CubeFixture {
  protected:
    // Checks one landed hop: one tile along `step`, towards the screen corner `corner`, one move counted.
    void ExpectHop(const Vec3& before, const HopCase& c) {
        const Vec3 after = cubePosition();
        EXPECT_NEAR(after.x - before.x, c.step.x, 1e-3f);
        EXPECT_NEAR(after.z - before.z, c.step.z, 1e-3f);
        EXPECT_NEAR(after.y, before.y, 5e-3f);
        const Vec2 screenMove = Project(after) - Project(before);
        // Multiplying by the corner's sign lets one check serve all four directions: a move of -30
        // pixels with sign -1 gives 30. The limit of 5 pixels rejects a move that is barely
        // visible or goes the wrong way.
        EXPECT_GT(screenMove.x * c.corner.x, 5.f) << "screen move " << screenMove.x << ", " << screenMove.y;
        EXPECT_GT(screenMove.y * c.corner.y, 5.f) << "screen move " << screenMove.x << ", " << screenMove.y;
        EXPECT_EQ(moves(), 1);
    }
};

TEST_F(CubeMovementTest, TheCameraLooksDownTowardsMinusXMinusZ) {
    Load();
    const Transform& cam = cameraObject.Get()->transform();
    // The corner signs in kHops hold only for a camera that looks this way; turned around, the
    // same board step would go to the opposite side of the screen.
    const Vec3 forward = cam.forward();
    EXPECT_LT(forward.x, -0.5f);
    EXPECT_LT(forward.z, -0.5f);
    EXPECT_LT(forward.y, -0.4f);
    // The cube is in the middle of the screen.
    const Vec2 centre = Project(cubePosition());
    EXPECT_NEAR(centre.x, 640.f, 2.f);
    EXPECT_NEAR(centre.y, 360.f, 2.f);
}

TEST_F(CubeMovementTest, EachSwipeHopsOneTileTowardsItsScreenCorner) {
    for (const HopCase& c : kHops) {
        SCOPED_TRACE(c.name);
        Load();
        const Vec3 before = cubePosition();
        int jumps = 0;
        jump()->onJump.AddListener([&] { ++jumps; });
        SwipeBy(c.swipe);
        Seconds(1.f);
        ExpectHop(before, c);
        EXPECT_EQ(jumps, 1);
    }
}

TEST_F(CubeMovementTest, HopKeysHopAsTheSwipesDo) {
    struct KeyCase {
        KeyCode key;
        int hop;  // index into kHops
    };
    // Two keys share each hop, so both must lead to the same row of kHops.
    const KeyCase keys[] = {{KeyCode::E, 0},         {KeyCode::UpArrow, 0},  {KeyCode::Q, 1},
                            {KeyCode::LeftArrow, 1}, {KeyCode::C, 2},        {KeyCode::RightArrow, 2},
                            {KeyCode::Z, 3},         {KeyCode::DownArrow, 3}};
    for (const KeyCase& k : keys) {
        SCOPED_TRACE(std::string(kHops[k.hop].name) + " key " + std::to_string(static_cast<int>(k.key)));
        Load();
        const Vec3 before = cubePosition();
        PressKey(k.key);
        Seconds(1.f);
        ExpectHop(before, kHops[k.hop]);
    }
}

TEST_F(CubeMovementTest, OnlyTheSignsOfTheDragCount) {
    struct DragCase {
        Vec2 drag;
        bool hops;
        Vec3 step;
    };
    // A drag with a zero on either axis has no corner and does nothing, however long it is. One
    // pixel on both axes is enough, and {600, -1} still counts as right and down, giving +z.
    const DragCase drags[] = {
        {{200, 0}, false, {}},       {{-200, 0}, false, {}},       {{0, 150}, false, {}},
        {{0, -150}, false, {}},      {{0, 0}, false, {}},          {{1, 1}, true, {-1, 0, 0}},
        {{-1, -1}, true, {1, 0, 0}}, {{600, -1}, true, {0, 0, 1}},
    };
    for (const DragCase& d : drags) {
        SCOPED_TRACE("drag " + std::to_string(d.drag.x) + ", " + std::to_string(d.drag.y));
        Load();
        const Vec3 before = cubePosition();
        SwipeBy(d.drag);
        Seconds(1.f);
        const Vec3 moved = cubePosition() - before;
        EXPECT_NEAR(moved.x, d.step.x, 1e-3f);
        EXPECT_NEAR(moved.z, d.step.z, 1e-3f);
        EXPECT_EQ(moves(), d.hops ? 1 : 0);
    }
}

TEST_F(CubeMovementTest, AReleaseWithoutAPressMeasuresFromTheBottomLeftCorner) {
    Load();
    InputEvent up;
    up.kind = InputEventKind::PointerUp;
    // With no press the drag is measured from 0, 0, so this release counts as a drag of {640,
    // 360}, positive on both axes, and hops towards −x.
    up.position = {640, 360};
    input->Add(NextFrame(), up);
    Seconds(1.f);
    EXPECT_NEAR(cubePosition().x, -1.f, 1e-3f);
    EXPECT_EQ(moves(), 1);
}

TEST_F(CubeMovementTest, ASwipeInMidHopIsIgnored) {
    Load();
    SwipeBy({100, 100});
    Seconds(0.15f);
    ASSERT_TRUE(jump()->IsHopping());
    SwipeBy({-100, 100});
    // Long enough for the first hop to land and for a swipe that had been kept for later to show
    // itself.
    Seconds(1.f);
    EXPECT_NEAR(cubePosition().x, -1.f, 1e-3f);
    EXPECT_NEAR(cubePosition().z, 0.f, 1e-3f);
    EXPECT_EQ(moves(), 1);
}

TEST_F(CubeMovementTest, HopsFollowOneAnotherOnceLanded) {
    Load();
    // The swipes trace a square through (-1, 0), (-1, -1) and (0, -1) back to (0, 0) in x and z. A
    // lost or doubled hop would leave the cube elsewhere or change the count of four.
    const Vec2 path[] = {{100, 100}, {-100, 100}, {-100, -100}, {100, -100}};
    for (const Vec2& swipe : path) {
        SwipeBy(swipe);
        // Longer than one hop, so the next swipe finds the cube on the ground and is not ignored.
        Seconds(0.8f);
    }
    EXPECT_NEAR(cubePosition().x, 0.f, 1e-3f);
    EXPECT_NEAR(cubePosition().z, 0.f, 1e-3f);
    EXPECT_NEAR(cubePosition().y, RestHeight(0), 5e-3f);
    EXPECT_EQ(moves(), 4);
}

TEST_F(CubeMovementTest, ASwitchedOffControlReadsNoSwipes) {
    Load();
    // Switches off the component but leaves the cube and its jump in place, so the swipe has to be
    // dropped at the control.
    cube()->GetComponent<PlayerControl>()->SetEnabled(false);
    SwipeBy({100, 100});
    Seconds(1.f);
    EXPECT_NEAR(cubePosition().x, 0.f, 1e-3f);
    EXPECT_EQ(moves(), 0);
}

}  // namespace

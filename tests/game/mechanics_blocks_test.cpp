/*
 * Plays a cube and pushable blocks on small tile boards to check pushes, occupied tiles and the
 * plates that blocks or the cube press. Each test describes a board, and a callback adds blocks,
 * plates and animators at the end of the scene build. Keys then make the cube hop, and a hop into
 * a block becomes a push while the cube returns to its tile. Simulated time has to pass after each
 * key, since hops and glides take several physics steps. Some tests call PushFromSide directly to
 * leave the cube out of it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/anim/animator.h"
#include "game/mechanics/plates/buttom_ground.h"
#include "game/mechanics/plates/buttom_lvl7.h"
#include "game/mechanics/plates/button_light_lvl28.h"
#include "game/mechanics/plates/cube_no_center_button_top.h"
#include "game/mechanics/portal.h"
#include "tests/game/block_fixture.h"
#include "tests/game/cube_fixture.h"

using namespace marbo;
using namespace marbo::game;
using namespace marbo::game::testing;

namespace {

// The cube stands on (0, 0) of a flat 5 × 5 board (cells −2..2); one block stands on a neighbour.
std::vector<TileCell> FiveByFive(float top = 0.f) {
    // Yields 25 tiles, all with the same top height, so no push on this board meets a step.
    std::vector<TileCell> tiles;
    for (int x = -2; x <= 2; ++x)
        for (int z = -2; z <= 2; ++z) tiles.push_back({x, z, top});
    return tiles;
}

class BlockTest : public CubeFixture {
  protected:
    /// Loads `tiles` with blocks made by `blocks` at the end of the build.
    void LoadWith(std::vector<TileCell> tiles, std::function<void()> blocks) {
        // The callback must be stored before Load, which runs the build that uses it.
        extraObjects = std::move(blocks);
        Load(std::move(tiles));
    }
    // A block's centre lies half a unit above its tile: with a top of 0 it rests at y = 0.5.
    static Vec3 BlockAt(int x, int z, float top = 0.f) { return {float(x), top + 0.5f, float(z)}; }
    // Reads the tile's own flag, so it tells whether the tile knows about a block and not merely
    // where the block is.
    bool Occupied(int x, int z) const { return Tile(x, z)->GetComponent<Platforms>()->colideOnTop; }
    Handle<GameObject> block;
};

struct PushCase {
    KeyCode key;
    int blockX, blockZ;  // the block's start, next to the cube
    int endX, endZ;      // where the push sends it
};

// E/Q/C/Z hop RightForward (−x), LeftForward (−z), RightBack (+z), LeftBack (+x).
const PushCase kPushes[] = {
    {KeyCode::E, -1, 0, -2, 0},
    {KeyCode::Q, 0, -1, 0, -2},
    {KeyCode::C, 0, 1, 0, 2},
    {KeyCode::Z, 1, 0, 2, 0},
};

TEST_F(BlockTest, BumpingASideMovesTheBlockAwayOneTileAndTheCubeBouncesBack) {
    for (const PushCase& c : kPushes) {
        SCOPED_TRACE("block at (" + std::to_string(c.blockX) + "," + std::to_string(c.blockZ) + ")");
        // Each pass loads a fresh scene, so the handle is assigned again and the earlier push
        // leaves nothing behind.
        LoadWith(FiveByFive(), [&] { block = MakeBlock(c.blockX, c.blockZ, 0.f); });
        EXPECT_TRUE(Occupied(c.blockX, c.blockZ));
        PressKey(c.key);
        Seconds(1.f);
        const Vec3 p = block.Get()->transform().position();
        EXPECT_NEAR(glm::distance(p, BlockAt(c.endX, c.endZ)), 0.f, 1e-4f);
        // The flag has to move along with the block; a tile left marked would refuse the hop tried
        // below.
        EXPECT_FALSE(Occupied(c.blockX, c.blockZ));
        EXPECT_TRUE(Occupied(c.endX, c.endZ));
        EXPECT_NEAR(glm::distance(cubePosition(), cubeStart), 0.f, 0.02f) << "the cube hops back";
        // The cube is back where it began, so the first press must not be counted; the second
        // press makes the count 1.
        EXPECT_EQ(moves(), 0) << "a push is a bump, not a move";
        // The freed tile can be hopped onto, the block's new one cannot.
        PressKey(c.key);
        Seconds(1.f);
        EXPECT_EQ(moves(), 1);
        EXPECT_NEAR(cubePosition().x, float(c.blockX), 0.02f);
        EXPECT_NEAR(cubePosition().z, float(c.blockZ), 0.02f);
    }
}

TEST_F(BlockTest, RefusedPushesLeaveTheBlockWhereItIs) {
    struct Refusal {
        const char* what;
        float farTop;        // the top of the destination tile (−1, 0) ... NAN: no tile there
        bool otherBlock;     // a second block stands on the destination
        // Lets the block climb a step: the two cases with a top of 0.3 differ in this flag alone.
        bool canJump;
        bool moves;
    };
    // Each case changes what lies at the destination. A rise of 0.3 is refused without canJump,
    // while a drop of 0.05 is within the allowed 0.1 and goes through.
    const Refusal cases[] = {
        {"off the edge", NAN, false, false, false},
        {"onto another block", 0.f, true, false, false},
        {"up a step", 0.3f, false, false, false},
        {"up a step with canJump", 0.3f, false, true, true},
        {"down a small step within 0.1", -0.05f, false, false, true},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.what);
        // The cube on (1, 0), the block on (0, 0), the destination (−1, 0).
        std::vector<TileCell> tiles = {{1, 0, 0}, {0, 0, 0}, {1, 1, 0}, {0, 1, 0}};
        // NAN marks the missing tile and compares unequal even to itself, so isnan is needed to
        // recognise it.
        if (!std::isnan(c.farTop)) tiles.push_back({-1, 0, c.farTop});
        Handle<GameObject> other;
        extraObjects = [&] {
            block = MakeBlock(0, 0, 0.f, c.canJump);
            if (c.otherBlock) other = MakeBlock(-1, 0, 0.f);
        };
        // Board and start are set by hand here because the cube begins on (1, 0) and not in the
        // middle of the board.
        board = tiles;
        cubeStart = {1, RestHeight(0), 0};
        ASSERT_TRUE(engine->LoadSceneNow("level"));
        Seconds(1.f);
        // E hops toward −x, from (1, 0) into the block on (0, 0), which sends the block toward
        // (−1, 0).
        PressKey(KeyCode::E);
        Seconds(1.f);
        // A moved block takes the height of its new tile: a top of 0.3 puts its centre at 0.8, and
        // −0.05 puts it at 0.45.
        const Vec3 expected = c.moves ? BlockAt(-1, 0, c.farTop) : BlockAt(0, 0);
        EXPECT_NEAR(glm::distance(block.Get()->transform().position(), expected), 0.f, 1e-4f);
        EXPECT_EQ(Occupied(0, 0), !c.moves);
        EXPECT_NEAR(glm::distance(cubePosition(), cubeStart), 0.f, 0.02f);
    }
}

TEST_F(BlockTest, ABlockStartingOffTheTilesRestsWhereItStands) {
    LoadWith(FiveByFive(), [&] {
        block = MakeBlock(0, 0, 0.f);
        // Moved during the build, before any frame runs, to a place beyond the cells −2..2, so no
        // tile lies below it when it starts.
        block.Get()->transform().localPosition = {7, 3, 7};
    });
    MovableCubeScript* script = block.Get()->GetComponent<MovableCubeScript>();
    // With no tile to aim for, the block is its own target and therefore stays in place.
    EXPECT_EQ(script->targetTransform.Get(), block.Get());
    script->PushFromSide("Back");  // no tile under its checker either
    Seconds(0.5f);
    EXPECT_NEAR(glm::distance(block.Get()->transform().position(), Vec3(7, 3, 7)), 0.f, 1e-5f);
}

TEST_F(BlockTest, ADisabledBlockIgnoresPushesAndUnknownSidesDoNothing) {
    LoadWith(FiveByFive(), [&] { block = MakeBlock(-1, 0, 0.f); });
    MovableCubeScript* script = block.Get()->GetComponent<MovableCubeScript>();
    // "Top" is not a side that leads anywhere, so the target must still be the starting tile.
    script->PushFromSide("Top");
    Seconds(0.5f);
    EXPECT_EQ(script->targetTransform.Get(), Tile(-1, 0));
    script->SetEnabled(false);
    // Uses a real bump from the cube, so the disabled state is tested along the same path as in
    // play.
    PressKey(KeyCode::E);
    Seconds(1.f);
    EXPECT_EQ(script->targetTransform.Get(), Tile(-1, 0));
    EXPECT_NEAR(glm::distance(block.Get()->transform().position(), BlockAt(-1, 0)), 0.f, 1e-5f);
    EXPECT_TRUE(Occupied(-1, 0));
}

TEST_F(BlockTest, TheGlideMovesAtMostATenthPerPhysicsStep) {
    LoadWith(FiveByFive(), [&] { block = MakeBlock(-1, 0, 0.f); });
    // "Left" sends the block toward −x, from −1 to −2.
    block.Get()->GetComponent<MovableCubeScript>()->PushFromSide("Left");
    const float before = block.Get()->transform().position().x;
    // A frame may pass without moving the block, so the loop runs until the first change in x, for
    // at most five frames. Stopping there measures a single step; more frames would add further
    // tenths.
    for (int i = 0; i < 5 && block.Get()->transform().position().x == before; ++i) engine->Frame(0.02f);
    EXPECT_NEAR(before - block.Get()->transform().position().x, 0.1f, 1e-4f);
    Seconds(0.5f);
    EXPECT_NEAR(block.Get()->transform().position().x, -2.f, 1e-5f);
}

TEST_F(BlockTest, ABlockReleasesThePlateItLeavesAndPressesOnlyTaggedPlates) {
    LoadWith(FiveByFive(), [&] {
        block = MakeBlock(-1, 0, 0.f);
        // All three tiles carry the plate component but the last has no tag, so the tag is the one
        // difference between them.
        for (auto [x, z, tagged] : {std::tuple{-2, 0, true}, std::tuple{-2, -1, true}, std::tuple{-2, -2, false}}) {
            GameObject* tile = Tile(x, z);
            if (tagged) tile->tag = "cubeNoCenterButtonTop";
            tile->AddComponent<cubeNoCenterButtonTop>()->backable = true;
        }
    });
    auto pressers = [this](int x, int z) { return Tile(x, z)->GetComponent<cubeNoCenterButtonTop>()->pressers(); };
    PressKey(KeyCode::E);  // the block onto the plate (−2, 0)
    Seconds(1.f);
    EXPECT_EQ(pressers(-2, 0), 1);
    // The cube has bounced back to (0, 0), so it needs three hops to get behind the block, each
    // given 0.6 seconds to land.
    PressKey(KeyCode::C);  // round to (−2, 1): (0, 1), (−1, 1), (−2, 1)
    Seconds(0.6f);
    PressKey(KeyCode::E);
    Seconds(0.6f);
    PressKey(KeyCode::E);
    Seconds(0.6f);
    PressKey(KeyCode::Q);  // pushes it on to the plate (−2, −1)
    Seconds(1.f);
    EXPECT_EQ(pressers(-2, 0), 0);
    EXPECT_EQ(pressers(-2, -1), 1);
    // "Back" sends the block toward −z, from (−2, −1) to (−2, −2).
    block.Get()->GetComponent<MovableCubeScript>()->PushFromSide("Back");  // onto the untagged plate
    Seconds(0.5f);
    // Confirms that the block did arrive, so the count of 0 on that plate comes from the missing
    // tag and not from a failed push.
    EXPECT_EQ(block.Get()->GetComponent<MovableCubeScript>()->targetTransform.Get(), Tile(-2, -2));
    EXPECT_EQ(pressers(-2, -1), 0);
    EXPECT_EQ(pressers(-2, -2), 0) << "a plate whose tile is not tagged is not pressed by blocks";
}

TEST_F(BlockTest, TheLightPlateFreesTheOtherPortalAndLightsItOnEveryPress) {
    // Declared outside the callback because the objects are created during the load and checked
    // after it.
    Handle<portal> other;
    Handle<GameObject> light;
    Handle<buttonLightLvl28> plate;
    LoadWith(FiveByFive(), [&] {
        GameObject* exit = GameObject::Create("OtherPortal");
        other = exit->AddComponent<portal>();
        GameObject* lamp = GameObject::Create("OtherPortalLight");
        lamp->SetActive(false);
        light = lamp;
        buttonLightLvl28* p = Tile(-1, 0)->AddComponent<buttonLightLvl28>();
        p->otherPortal = other.Get();
        p->otherPortalLight = lamp;
        plate = p;
    });
    EXPECT_FALSE(other.Get()->free);
    PressKey(KeyCode::E);
    Seconds(0.6f);
    EXPECT_TRUE(other.Get()->free);
    EXPECT_TRUE(light.Get()->activeSelf());
    // Z takes the cube back toward +x, off the plate and onto (0, 0).
    PressKey(KeyCode::Z);
    Seconds(0.6f);
    EXPECT_TRUE(other.Get()->free) << "leaving does not undo the press";
    EXPECT_TRUE(light.Get()->activeSelf());
    // Switched off by hand, since a lamp that was still lit could not show whether the second
    // press did anything.
    light.Get()->SetActive(false);
    PressKey(KeyCode::E);  // a second press lights it again
    Seconds(0.6f);
    EXPECT_TRUE(light.Get()->activeSelf());
}

// The physics engine reports no contact between a kinematic block and a static tile; the plates that any
// touching body presses still see a pushed block arrive.
TEST_F(BlockTest, APushedBlockPressesTheGroundPlateAndThePlateAnyBodyPresses) {
    auto controller = std::make_shared<AnimatorController>();
    controller->name = "BlockTest";
    // All three animators share this parameter list; the checks read "on" from the first two and
    // "bool" from the bridge.
    for (const char* name : {"on", "bool", "somethingIsOver"}) {
        AnimatorParameter p;
        p.name = name;
        controller->parameters.push_back(p);
    }
    controller->states.push_back(AnimatorState{});
    auto animated = [&](const char* name) {
        Animator* a = GameObject::Create(name)->AddComponent<Animator>();
        a->controller = controller.get();
        return a;
    };
    Handle<Animator> bridge;
    LoadWith(FiveByFive(), [&] {
        // These two are not handed to the ground plate, while the other plate gets its animator
        // through a field.
        animated("cubeAnim");
        animated("shine99");
        bridge = animated("Bridge7");
        Tile(-2, 0)->AddComponent<buttomGround>();
        Tile(0, -2)->AddComponent<buttomLvl7>()->animatorAfterClick = bridge.Get();
        MakeBlock(-1, 0, 0.f)->name = "pusher";
        MakeBlock(0, -1, 0.f);
    });
    // Finds the animator by name on each call, so the lambda needs no handle from the build.
    auto on = [](const char* name) {
        return GameObject::Find(name)->GetComponent<Animator>()->GetBool("on");
    };
    EXPECT_FALSE(on("cubeAnim"));
    PressKey(KeyCode::E);  // "pusher" onto the ground plate
    Seconds(0.6f);
    EXPECT_TRUE(on("cubeAnim"));
    EXPECT_TRUE(on("shine99"));
    // The bridge is still untouched, which shows that the first push reached its own plate and no
    // other.
    EXPECT_FALSE(bridge.Get()->GetBool("bool"));
    // The cube is back on (0, 0), so Q bumps the block on (0, −1) and sends it to the plate on (0,
    // −2).
    PressKey(KeyCode::Q);  // the other block onto the level-7 plate
    Seconds(0.6f);
    EXPECT_TRUE(bridge.Get()->GetBool("bool"));
}

}  // namespace

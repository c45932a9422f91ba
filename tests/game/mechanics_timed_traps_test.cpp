/*
 * Measures traps whose effect comes after a delay, or in a rhythm, against simulated time. A test
 * builds its trap in extraObjects, loads the scene and either hops the cube into the trigger or
 * lets the clock run. It then reads the state just before and just after the due moment. Tests
 * that count from the scene's start load without the settling time, while those with a hop first
 * step until the player's input is taken and count from there. A loss stops the time scale, so
 * loops that wait for a time also need a way out when the level is no longer playing.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/anim/animator_service.h"
#include "engine/physics/box_collider.h"
#include "game/mechanics/blade_trap.h"
#include "game/mechanics/cube_hiding_trap.h"
#include "game/mechanics/cube_loop_trap.h"
#include "game/mechanics/cube_movabel_trap.h"
#include "game/mechanics/cude_killer.h"
#include "game/mechanics/trap_level1.h"
#include "tests/game/cube_fixture.h"

using namespace marbo;
using namespace marbo::game;
using namespace marbo::game::testing;

namespace {

// The bool parameters the traps drive, in one controller that holds its pose.
const AnimatorController& TrapController() {
    // Parsed once and kept until the program ends, because the Animators of all these scenes hold
    // its address. "TrapOn" and "trapOn" are two parameters that differ in case: the hiding and
    // carrying traps set the first, the loop trap the second.
    static const std::unique_ptr<AnimatorController> controller = [] {
        auto load = LoadAnimatorController(nlohmann::json::parse(R"({"type": "AnimatorController", "name": "Trap",
            "parameters": [{"name": "TrapOn", "type": "Bool"}, {"name": "trapOn", "type": "Bool"}],
            "states": [{"name": "Idle"}]})"));
        EXPECT_TRUE(load.ok()) << load.error;
        return std::move(load.asset);
    }();
    return *controller;
}

// A trigger box over the tile (x, z), as tall as the cube and a little narrower than the tile.
GameObject* MakeTrigger(const std::string& name, int x, int z) {
    // The box is centred at the height of a resting cube, so a cube that has landed on the tile
    // lies inside it. The Animator is added here, before the caller adds the trap, so the trap
    // finds it in place.
    GameObject* o = GameObject::Create(name);
    o->transform().localPosition = {float(x), RestHeight(0), float(z)};
    BoxCollider* box = o->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = {0.6f, 0.4f, 0.6f};
    o->AddComponent<Animator>()->controller = &TrapController();
    return o;
}

class TimedTrapTest : public CubeFixture {
  protected:
    void SetUp() override {
        // The base has to go first: it creates the engine that the animators are installed into.
        CubeFixture::SetUp();
        InstallAnimators(*engine);
    }
    /// Loads the flat board with `make` run at the end of the build, then hops onto the tile (-1, 0).
    void LoadAndHopLeft(std::function<void()> make) {
        extraObjects = std::move(make);
        Load();
        // A swipe to the upper right leads to x - 1. There is no wait after it, so the cube is
        // still in flight when this returns and callers can act before it lands.
        SwipeBy({100, 100});
    }
    /// Loads the flat board without waiting, so times count from the scene's start.
    void LoadNow() {
        // The board and the cube's start have to be set before the scene is loaded, as the build
        // takes them from the fixture.
        board = FlatBoard();
        cubeStart = {0, RestHeight(0), 0};
        ASSERT_TRUE(engine->LoadSceneNow("level"));
    }
    bool Input() const { return cube()->GetComponent<PlayerControl>()->enabled(); }
    bool Bool(const char* object, const char* parameter) const {
        return GameObject::Find(object)->GetComponent<Animator>()->GetBool(parameter);
    }
};

TEST_F(TimedTrapTest, HidingTrapTakesTheInputAtOnceAndLosesOneSecondLater) {
    LoadAndHopLeft([] { MakeTrigger("Hide", -1, 0)->AddComponent<CubeHidingTrap>(); });
    // The hop's contact comes within its flight; step until the trap closes.
    int frames = 0;
    while (Input() && frames++ < 60) Frames(1);
    ASSERT_FALSE(Input()) << "caught";
    EXPECT_TRUE(Bool("Hide", "TrapOn"));
    // With the 0.2 s that follow, this brackets the one-second delay: no loss after 0.9 s, one
    // loss after 1.1 s.
    Seconds(0.9f);
    EXPECT_EQ(loses, 0) << "one second to watch it close";
    Seconds(0.2f);
    EXPECT_EQ(loses, 1);
    EXPECT_EQ(state(), LevelStates::State::Lose);
    // This swipe would normally take the cube back to x = 0, so an unchanged x shows that the
    // input stays off after the loss.
    SwipeBy({-100, -100});
    EXPECT_NEAR(cubePosition().x, -1.f, 0.05f) << "no way out";
}

TEST_F(TimedTrapTest, ClosingTrapAfterTheRunEndedChangesNothing) {
    LoadAndHopLeft([] { MakeTrigger("Hide", -1, 0)->AddComponent<CubeHidingTrap>(); });
    // Set while the cube is in the air, so the trap closes on a level that is already won.
    LevelStates::Instance->state = LevelStates::State::Win;  // the finish was reached meanwhile
    // Long enough for the rest of the flight and the trap's full second, so a loss that was merely
    // late would still be seen.
    Seconds(2.f);
    EXPECT_EQ(loses, 0);
    EXPECT_EQ(state(), LevelStates::State::Win);
}

TEST_F(TimedTrapTest, BladeLosesOnceForTheCubeAndNeverForOtherBodies) {
    extraObjects = [] {
        MakeTrigger("Blade", 1, 0)->AddComponent<BladeTrap>();
        GameObject* crate = GameObject::Create("Crate");
        // The crate starts above the trigger and falls through it during Load, before the cube is
        // anywhere near.
        crate->transform().localPosition = {1, 1.f, 0};
        crate->transform().localScale = {0.3f, 0.3f, 0.3f};
        crate->AddComponent<Rigidbody>();
        crate->AddComponent<BoxCollider>();
    };
    Load();
    EXPECT_EQ(loses, 0) << "the crate fell through the blade";
    SwipeBy({-100, -100});  // LeftBack: onto (1, 0)
    Seconds(1.f);
    EXPECT_EQ(loses, 1) << "lost once: the time scale stops the steps";
    EXPECT_EQ(state(), LevelStates::State::Lose);
}

TEST_F(TimedTrapTest, CarryingTrapPutsTheCubeDownAtItsTargetAfterTwoAndAHalfSeconds) {
    LoadAndHopLeft([] {
        GameObject* target = GameObject::Create("Target");
        // The target hangs 0.2 above a cube's resting height, which makes two things visible: the
        // cube is moved to the target, then it drops onto the tile (1, 1) by itself.
        target->transform().localPosition = {1, RestHeight(0) + 0.2f, 1};
        MakeTrigger("Carry", -1, 0)->AddComponent<trapLevel1>()->target = target;
    });
    int frames = 0;
    while (Input() && frames++ < 60) Frames(1);
    ASSERT_FALSE(Input());
    EXPECT_TRUE(Bool("Carry", "TrapOn"));
    EXPECT_EQ(GameObject::Find("Carry")->GetComponent<trapLevel1>()->player.Get(), cube());
    // The cube is put down after 2.5 s, between this reading at 2.3 s and the next at 2.6 s. Until
    // then it has to stay on the trap with its input off.
    Seconds(2.3f);
    EXPECT_NEAR(cubePosition().x, -1.f, 0.05f);
    EXPECT_FALSE(Input());
    Seconds(0.3f);
    EXPECT_NEAR(cubePosition().x, 1.f, 0.01f);
    EXPECT_NEAR(cubePosition().z, 1.f, 0.01f);
    EXPECT_TRUE(Input());
    // Time for the drop of 0.2 to end and the cube to come to rest.
    Seconds(1.f);
    EXPECT_NEAR(cubePosition().y, RestHeight(0), 0.02f) << "set down on the tile below the target";
    EXPECT_EQ(loses, 0);
}

TEST_F(TimedTrapTest, CubeCarriedOffTheBoardFallsAndLosesOnceWithNothingAfter) {
    LoadAndHopLeft([] {
        GameObject* target = GameObject::Create("Target");
        target->transform().localPosition = {6, RestHeight(0), 0};  // over the void
        MakeTrigger("Carry", -1, 0)->AddComponent<trapLevel1>()->target = target;
        // A loop trap away from the cube's path keeps a timed mechanism running, so there is
        // something besides the cube that the loss has to stop.
        CubeLoopTrap* loop = MakeTrigger("Loop", 1, 1)->AddComponent<CubeLoopTrap>();
        loop->deltaTime = 0.5f;
    });
    // Covers the rest of the flight and the 2.5 s of carrying.
    Seconds(3.f);
    EXPECT_NEAR(cubePosition().x, 6.f, 0.01f);
    EXPECT_TRUE(Input()) << "input back, and with it the fall check";
    int frames = 0;
    while (loses == 0 && frames++ < 300) Frames(1);
    ASSERT_EQ(loses, 1);
    EXPECT_LT(cubePosition().y, -15.f);
    const bool phase = Bool("Loop", "trapOn");
    // Compared exactly later: a single further physics step would move the falling cube and change
    // the value.
    const float y = cubePosition().y;
    Seconds(3.f);
    EXPECT_EQ(loses, 1);
    EXPECT_EQ(Bool("Loop", "trapOn"), phase) << "the frozen clock holds the traps";
    EXPECT_EQ(cubePosition().y, y);
}

// The loop trap's phases as a timeline: `clearAt` (seconds after the scene start, < 0: never) clears
// `enabel`; each probe reads "trapOn" at a time.
struct LoopCase {
    const char* name;
    float clearAt;
    // The times must ascend, since the test steps forward from one probe to the next and never
    // starts again.
    std::vector<std::pair<float, bool>> probes;
};

class LoopTrapTimeline : public TimedTrapTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(LoopTrapTimeline, OnAndOffOnItsRhythm) {
    extraObjects = [] {
        CubeLoopTrap* loop = MakeTrigger("Loop", 1, 1)->AddComponent<CubeLoopTrap>();
        // The trap is on from 0.5 to 1.5 s, off until 2.5, on until 3.5 and so on. The probes lie
        // 0.1 s beside such edges: 8.4 s falls into the off-phase from 7.5 to 8.5, and 8.6 s into
        // the on-phase after it.
        loop->startTime = 0.5f;
        loop->deltaTime = 1.f;
    };
    LoadNow();
    const float start = Time::time();
    float now = 0;
    bool cleared = false;
    for (const auto& [at, on] : GetParam().probes) {
        // The check of the state ends the loop if the level is lost, as the clock would then stand
        // still and `now` would never reach the probe.
        while (now < at && state() == LevelStates::State::Playing) {
            // Clears the flag once, in the first frame at or after the given time. `cleared` keeps
            // its value between probes, so a later probe does not do it again.
            if (!cleared && GetParam().clearAt >= 0 && now >= GetParam().clearAt) {
                GameObject::Find("Loop")->GetComponent<CubeLoopTrap>()->enabel = false;
                cleared = true;
            }
            Frames(1);
            now = Time::time() - start;
        }
        EXPECT_EQ(Bool("Loop", "trapOn"), on) << "at " << at << " s";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Mechanics, LoopTrapTimeline,
    ::testing::Values(LoopCase{"Runs", -1, {{0.4f, false}, {0.6f, true}, {1.4f, true}, {1.6f, false},
                                            {2.6f, true}, {8.4f, false}, {8.6f, true}}},
                      // Cleared while off: the next on-phase never comes.
                      LoopCase{"ClearedOff", 1.8f, {{1.6f, false}, {2.7f, false}, {6.f, false}}},
                      // Cleared while on: that phase ends as usual and none follows.
                      LoopCase{"ClearedOn", 3.f, {{3.2f, true}, {3.6f, false}, {4.7f, false}, {7.f, false}}}),
    [](const ::testing::TestParamInfo<LoopCase>& info) { return std::string(info.param.name); });

TEST_F(TimedTrapTest, LoopTrapKeepsItsRhythmAtAnyFrameTime) {
    // At 1/24 s a phase of 0.6 s is 14.4 frames. If each wait were rounded up to 15 frames, it
    // would last 0.625 s, and 80 waits would be 2 s late, far outside the phase checked below.
    for (float frame : {1.f / 30, 1.f / 120, 1.f / 24}) {
        extraObjects = [] { MakeTrigger("Loop", 1, 1)->AddComponent<CubeLoopTrap>()->deltaTime = 0.6f; };
        LoadNow();
        // Taken anew after each load, because the times below count from the start of that scene.
        const float start = Time::time();
        // 40 phases in, the 41st on-phase spans 48.0..48.6 s: the waits must not add up their frame rests.
        while (Time::time() - start < 48.05f && state() == LevelStates::State::Playing) engine->Frame(frame);
        // The longest frame is about 0.042 s, less than the margin of 0.05 s. A loop that ends at
        // 48.05 or 48.55 s therefore overshoots to 48.1 or 48.6 s at most and still reads inside
        // the on-phase.
        EXPECT_TRUE(Bool("Loop", "trapOn")) << "frame " << frame;
        while (Time::time() - start < 48.55f) engine->Frame(frame);
        EXPECT_TRUE(Bool("Loop", "trapOn")) << "frame " << frame;
        while (Time::time() - start < 48.65f) engine->Frame(frame);
        EXPECT_FALSE(Bool("Loop", "trapOn")) << "frame " << frame;
    }
}

TEST_F(TimedTrapTest, StartTrapLoopRestartsAnEndedLoop) {
    extraObjects = [] {
        CubeLoopTrap* loop = MakeTrigger("Loop", 1, 1)->AddComponent<CubeLoopTrap>();
        // Cleared before the first frame, so the loop has no phase to finish and ends at once.
        loop->enabel = false;
    };
    LoadNow();
    Seconds(2.f);
    EXPECT_FALSE(Bool("Loop", "trapOn")) << "a cleared loop does not start with the scene";
    CubeLoopTrap* loop = GameObject::Find("Loop")->GetComponent<CubeLoopTrap>();
    loop->StartTrapLoop();
    // The call itself sets the flag again; the phase change shows one frame later.
    EXPECT_TRUE(loop->enabel);
    Frames(1);
    EXPECT_TRUE(Bool("Loop", "trapOn"));
    Seconds(1.2f);
    // The trap has gone off by now, so the restarted loop runs through its phases and does not
    // just switch on once.
    EXPECT_FALSE(Bool("Loop", "trapOn"));
}

TEST_F(TimedTrapTest, ShuttleMovesItsStepAndTurnsAtBothEnds) {
    extraObjects = [] {
        GameObject* block = GameObject::Create("Shuttle");
        block->transform().localPosition = {0, 3, 0};
        CubeMovabelTrap* shuttle = block->AddComponent<CubeMovabelTrap>();
        shuttle->end = {1, 3, 0};
        // The limit counts per physics step, not per second: 0.25 covers the distance of 1 in four
        // steps.
        shuttle->maxSpeed = 0.25f;
    };
    LoadNow();
    GameObject* block = GameObject::Find("Shuttle");
    CubeMovabelTrap* shuttle = block->GetComponent<CubeMovabelTrap>();
    // One physics step per frame.
    auto steps = [&](int n) {
        // A frame exactly as long as the fixed time step holds one physics step, which makes the
        // positions below countable.
        for (int i = 0; i < n; ++i) engine->Frame(Time::fixedDeltaTime());
    };
    auto x = [&] { return block->transform().position().x; };
    steps(1);
    // Exact comparison works because 0.25 and its multiples have no rounding error in binary.
    EXPECT_EQ(x(), 0.25f);
    steps(3);
    EXPECT_EQ(block->transform().position(), shuttle->end);
    // The turn costs no step: the fifth step already leads back, from 1 to 0.75. The same holds at
    // the start, where the next step gives 0.25 again.
    steps(1);
    EXPECT_FALSE(shuttle->goToEnd);
    EXPECT_EQ(x(), 0.75f);
    steps(3);
    EXPECT_EQ(block->transform().position(), shuttle->start);
    steps(1);
    EXPECT_TRUE(shuttle->goToEnd);
    EXPECT_EQ(x(), 0.25f);
}

TEST_F(TimedTrapTest, FallenObjectIsRemovedBelowTheKillHeightOnly) {
    extraObjects = [] {
        for (auto [name, y] : {std::pair{"Falling", -15.01f}, std::pair{"Resting", -14.99f}}) {
            GameObject* o = GameObject::Create(name);
            // The objects have no Rigidbody, so they stay at these heights, 0.01 below and above
            // the limit of -15.
            o->transform().localPosition = {0, y, 0};
            o->AddComponent<cudeKiller>();
        }
    };
    Load();
    EXPECT_EQ(GameObject::Find("Falling"), nullptr);
    EXPECT_NE(GameObject::Find("Resting"), nullptr);
}

}  // namespace

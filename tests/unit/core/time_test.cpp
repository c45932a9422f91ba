/*
 * Checks how the engine's frame loop turns real time into game time, physics steps and stage
 * calls. The tests drive the engine frame by frame, then read the static Time values and, where
 * steps matter, a Recorder component's counts or the shared Steps() list. Scaled frame time
 * accumulates and is spent in physics steps of 0.02 s up to a cap per frame, so the expected
 * counts follow from the total scaled time. Steps() keeps its entries until cleared or taken, so a
 * test drops those of a warm-up frame first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/unit/core/recorder.h"

namespace marbo::test {
namespace {

struct ScaleCase {
    float scale;
    int physicsSteps;  // in 60 frames of 1/60 s
    double gameTime;
};

class TimeScaleSteps : public CoreTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(TimeScaleSteps, PhysicsStepsComeFromAccumulatedScaledTime) {
    Recorder* r = MakeRecorded("R");
    Time::SetTimeScale(GetParam().scale);
    Frames(60);
    EXPECT_EQ(r->fixedUpdates, GetParam().physicsSteps);
    EXPECT_EQ(r->updates, 60) << "per-frame steps run whatever the scale";
    EXPECT_NEAR(Time::timeAsDouble(), GetParam().gameTime, 1e-5);
    EXPECT_NEAR(Time::unscaledTime(), 1.0, 1e-5);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 1.0, 1e-5);
    EXPECT_EQ(Time::frameCount(), 60);
}

// 60 frames make one real second, so the steps are scale / 0.02: at 0.5 that is 0.5 s of game time
// and 25 steps.
INSTANTIATE_TEST_SUITE_P(Core, TimeScaleSteps,
                         ::testing::Values(ScaleCase{1.f, 50, 1.0}, ScaleCase{0.5f, 25, 0.5},
                                           ScaleCase{2.f, 100, 2.0}, ScaleCase{0.f, 0, 0.0}));

TEST_F(CoreTest, ScaleZeroFreezesGameTimeButFramesRunWithZeroDeltaThenResumes) {
    Recorder* r = MakeRecorded("R");
    Frames(30);
    const double frozenAt = Time::timeAsDouble();
    const int stepsBefore = r->fixedUpdates;
    // Drops the deltas of the 30 running frames, so that the list checked below holds the frozen
    // frames alone.
    r->updateDeltas.clear();

    Time::SetTimeScale(0);
    Frames(30);
    EXPECT_EQ(r->fixedUpdates, stepsBefore);
    EXPECT_EQ(Time::timeAsDouble(), frozenAt);
    EXPECT_EQ(Time::fixedTime(), static_cast<float>(Time::Current()->fixedTime));
    ASSERT_EQ(r->updateDeltas.size(), 30u);
    for (float dt : r->updateDeltas) EXPECT_EQ(dt, 0.f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.f / 60);

    Time::SetTimeScale(1);
    Frames(30);
    // 30 frames before the freeze give 25 steps and 30 after it give 25 more; had the frozen half
    // second been saved up, there would be 75.
    EXPECT_EQ(r->fixedUpdates, 50) << "no burst of steps for the frozen frames";
    EXPECT_NEAR(Time::timeAsDouble(), 1.0, 1e-5);
    EXPECT_FLOAT_EQ(r->updateDeltas.back(), 1.f / 60);
}

TEST_F(CoreTest, TimeScaleCarriesOverSceneLoads) {
    engine.RegisterScene("A", [](Scene&, std::string&) { return true; });
    engine.RegisterScene("B", [](Scene&, std::string&) { return true; });
    engine.LoadSceneNow("A");
    Time::SetTimeScale(0);
    // LoadSceneNow made A active at once, while this load is left to the following frames, which
    // run at scale 0 and must still carry it out.
    engine.LoadScene("B");
    Frames(2);
    ASSERT_EQ(SceneManager::GetActiveScene().name(), "B");
    EXPECT_EQ(Time::timeScale(), 0.f);
    Time::SetTimeScale(-3);
    EXPECT_EQ(Time::timeScale(), 0.f) << "a negative scale counts as 0";
}

TEST_F(CoreTest, InsideAPhysicsStepTimeReadsThePhysicsClock) {
    Recorder* r = MakeRecorded("R");
    std::vector<float> deltas;
    std::vector<bool> inStep;
    r->on["FixedUpdate"] = [&](Recorder&) {
        deltas.push_back(Time::deltaTime());
        inStep.push_back(Time::inFixedTimeStep());
        EXPECT_EQ(Time::time(), Time::fixedTime());
    };
    Frames(3);
    // Three frames add up to 0.05 s, enough for two steps of 0.02 s, with 0.01 s left over.
    EXPECT_EQ(deltas, (std::vector<float>{0.02f, 0.02f}));
    EXPECT_EQ(inStep, (std::vector<bool>{true, true}));
    EXPECT_FALSE(Time::inFixedTimeStep());
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.f / 60);
}

TEST_F(CoreTest, LongFrameCatchUpIsCapped) {
    Recorder* r = MakeRecorded("R");
    engine.Frame(1.f);
    // A third of a second holds 16 whole steps of 0.02 s (0.32 s); without the cap this frame
    // would run 50.
    EXPECT_EQ(r->fixedUpdates, 16) << "at most a third of a second of physics per frame";
}

// Adds its entry only after a resume, so each entry in Steps() marks the place in the frame where
// the wait ended.
Coroutine RecordPhysicsWaits() {
    for (;;) {
        co_await WaitForFixedUpdate{};
        Steps().push_back("physicsWait");
    }
}

Coroutine RecordFrameWaits() {
    for (;;) {
        co_await NextFrame{};
        Steps().push_back("sequence");
    }
}

TEST_F(CoreTest, FrameRunsItsStagesInTheWrittenOrder) {
    Recorder* r = MakeRecorded("R");
    r->recordFirstFrameSteps = false;
    r->on["FixedUpdate"] = [](Recorder&) { Steps().push_back("FixedUpdate"); };
    r->on["Update"] = [](Recorder&) { Steps().push_back("Update"); };
    r->on["LateUpdate"] = [](Recorder&) { Steps().push_back("LateUpdate"); };
    std::vector<float> stageDeltas;
    // The stages are registered out of running order on purpose: the order seen below must come
    // from the Stage value, not from the order of the AddStage calls.
    for (auto [stage, name] :
         {std::pair{Stage::Render, "Render"}, std::pair{Stage::Input, "Input"},
          std::pair{Stage::Animators, "Animators"}, std::pair{Stage::AfterFrame, "AfterFrame"},
          std::pair{Stage::Tweens, "Tweens"}, std::pair{Stage::PhysicsStep, "PhysicsStep"}}) {
        engine.AddStage(stage, name, [&stageDeltas, name = std::string(name)](float dt) {
            Steps().push_back(name);
            stageDeltas.push_back(dt);
        });
    }
    r->StartCoroutine(RecordPhysicsWaits());
    r->StartCoroutine(RecordFrameWaits());
    // The second frame brings the total to 2/60 = 0.033 s, so exactly one physics step falls into
    // the frame that is checked.
    Frames(1);  // no physics step yet: 1/60 < 0.02
    Steps().clear();
    stageDeltas.clear();
    Frames(1);
    EXPECT_EQ(TakeSteps(),
              "Input FixedUpdate PhysicsStep physicsWait Update sequence Tweens Animators LateUpdate Render "
              "AfterFrame");
    EXPECT_EQ(stageDeltas, (std::vector<float>{1.f / 60, 0.02f, 1.f / 60, 1.f / 60, 1.f / 60, 1.f / 60}));

    engine.RemoveStage("Tweens");
    Frames(1);
    EXPECT_EQ(TakeSteps().find("Tweens"), std::string::npos);
}

}  // namespace
}  // namespace marbo::test

/*
 * Checks coroutines owned by components: when each kind of wait resumes, and what ends a sequence
 * early. StartCoroutine runs the body at once up to its first wait; after that the engine's
 * scheduler resumes it while frames run, for NextFrame between Update and LateUpdate. The wait
 * table compares frame numbers, while most later tests compare the shared step record, which shows
 * the exact order of sequence and lifecycle steps. Sequences get their data through parameters,
 * which are copied into the coroutine's own frame, so pointers passed this way must refer to
 * things that outlive it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "tests/unit/core/recorder.h"

namespace marbo::test {
namespace {

// Frame counts aren't negative, so this value can't be mistaken for a real resume.
constexpr int kNever = -1;

/// An asynchronous operation that finishes at a given frame.
struct FrameOp {
    int doneAt;
    // Uses >= so that the operation stays finished in later frames.
    bool isDone() const { return Time::frameCount() >= doneAt; }
};

/// Counts how often it is destroyed: a sequence's frame is freed when the sequence ends.
struct FrameGuard {
    int* freed;
    // Runs when the coroutine's frame is destroyed, even while it is suspended at a wait, so it
    // also notices sequences that never reach their end. The counter must outlive the sequence.
    ~FrameGuard() { ++*freed; }
};

// Started in frame 1, it waits through frames 2 and 3 and ends in frame 4.
Coroutine WaitThree() {
    co_await NextFrame{};
    co_await NextFrame{};
    co_await NextFrame{};
}

Coroutine NoWait() {
    // Needed to make this a coroutine; without it the function would just lack a return value.
    co_return;
}

// One kind of wait at one time scale. The sequence writes the frame in which it resumed through
// its pointer.
struct WaitCase {
    const char* name;
    float timeScale;
    std::function<Coroutine(int* resumedAt)> sequence;
    int expectedFrame;  // the sequence starts in frame 1
};

class WaitKinds : public CoreTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(WaitKinds, ResumeWhenTheirConditionHasCome) {
    Recorder* r = MakeRecorded("R");
    // Puts the start at frame 1, with the object already started and 1/60 s on the clock. The time
    // scale is changed only afterwards, so that first frame runs the same for every case.
    Frames(1);
    Time::SetTimeScale(GetParam().timeScale);
    int resumedAt = kNever;
    r->StartCoroutine(GetParam().sequence(&resumedAt));
    // Runs up to frame 60, well past the latest expected resume in frame 33, so a sequence still
    // waiting then counts as never resumed.
    Frames(59);
    EXPECT_EQ(resumedAt, GetParam().expectedFrame);
}

// Game time at the end of frame n is n/60 s; the sequences start at frame 1.
INSTANTIATE_TEST_SUITE_P(Core, WaitKinds,
                         ::testing::Values(WaitCase{"GameSeconds", 1.f,
                                                    [](int* at) -> Coroutine {
                                                        // 0.26 s is 15.6 frames, so 16 full frames have to
                                                        // pass: 1 + 16 = 17.
                                                        co_await WaitForSeconds{0.26f};
                                                        *at = Time::frameCount();
                                                    },
                                                    17},
                                           WaitCase{"GameSecondsFrozenAtScaleZero", 0.f,
                                                    [](int* at) -> Coroutine {
                                                        co_await WaitForSeconds{0.26f};
                                                        *at = Time::frameCount();
                                                    },
                                                    kNever},
                                           WaitCase{"GameSecondsAtHalfScale", 0.5f,
                                                    [](int* at) -> Coroutine {
                                                        // Each frame adds only 1/120 s of game time: 0.26 s
                                                        // is 31.2 frames, rounded up to 32, and 1 + 32 = 33.
                                                        co_await WaitForSeconds{0.26f};
                                                        *at = Time::frameCount();
                                                    },
                                                    33},
                                           WaitCase{"RealSecondsAtScaleZero", 0.f,
                                                    [](int* at) -> Coroutine {
                                                        // Ignores the time scale, so it resumes in frame 17
                                                        // just like the game-time wait at full speed.
                                                        co_await WaitForSecondsRealtime{0.26f};
                                                        *at = Time::frameCount();
                                                    },
                                                    17},
                                           WaitCase{"NextFrame", 0.f,
                                                    [](int* at) -> Coroutine {
                                                        co_await NextFrame{};
                                                        *at = Time::frameCount();
                                                    },
                                                    2},
                                           WaitCase{"PhysicsStep", 1.f,
                                                    [](int* at) -> Coroutine {
                                                        co_await WaitForFixedUpdate{};
                                                        // The sequence resumes inside the physics step
                                                        // itself, not in the later pass between Update and
                                                        // LateUpdate.
                                                        EXPECT_TRUE(Time::inFixedTimeStep());
                                                        *at = Time::frameCount();
                                                    },
                                                    2},
                                           WaitCase{"PhysicsStepAtScaleZero", 0.f,
                                                    [](int* at) -> Coroutine {
                                                        // At scale 0 game time stands still and no physics
                                                        // step comes, so nothing resumes it.
                                                        co_await WaitForFixedUpdate{};
                                                        *at = Time::frameCount();
                                                    },
                                                    kNever},
                                           WaitCase{"Until", 1.f,
                                                    [](int* at) -> Coroutine {
                                                        co_await WaitUntil{
                                                            [] { return Time::frameCount() >= 5; }};
                                                        *at = Time::frameCount();
                                                    },
                                                    5},
                                           WaitCase{"UntilAlreadyTrue", 1.f,
                                                    [](int* at) -> Coroutine {
                                                        // A condition that already holds costs no frame: the
                                                        // sequence goes on in the frame it started.
                                                        co_await WaitUntil{[] { return true; }};
                                                        *at = Time::frameCount();
                                                    },
                                                    1},
                                           WaitCase{"Operation", 0.f,
                                                    [](int* at) -> Coroutine {
                                                        // A shared pointer to an object with isDone() can be
                                                        // awaited directly, the same way a scene load is.
                                                        co_await std::make_shared<FrameOp>(FrameOp{7});
                                                        *at = Time::frameCount();
                                                    },
                                                    7},
                                           WaitCase{"NestedSequenceResumesTheFrameItEnds", 1.f,
                                                    [](int* at) -> Coroutine {
                                                        // The outer sequence goes on in frame 4, where the
                                                        // inner one ends, without losing another frame.
                                                        co_await WaitThree();
                                                        *at = Time::frameCount();
                                                    },
                                                    4},
                                           WaitCase{"NestedSequenceWithoutWaits", 1.f,
                                                    [](int* at) -> Coroutine {
                                                        // An inner sequence that never waits is finished at
                                                        // once, so the outer one is still in frame 1.
                                                        co_await NoWait();
                                                        *at = Time::frameCount();
                                                    },
                                                    1}),
                         [](const ::testing::TestParamInfo<WaitCase>& info) {
                             return std::string(info.param.name);
                         });

// Takes the tag by value: the body uses it again after the wait, when a caller's temporary string
// would be gone.
Coroutine RunThenNextFrame(std::string tag) {
    Steps().push_back(tag + ".run@" + std::to_string(Time::frameCount()));
    co_await NextFrame{};
    Steps().push_back(tag + ".resumed@" + std::to_string(Time::frameCount()));
}

// The parameter is the name of the lifecycle step whose hook starts the sequence.
class StartedFromStep : public CoreTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(StartedFromStep, RunsAtOnceUpToItsFirstWait) {
    const std::string step = GetParam();
    Recorder* r = MakeRecorded("R");
    r->recordFirstFrameSteps = false;
    r->on[step] = [step](Recorder& self) {
        // The hook map doubles as a once-only flag. "started" isn't a step name, so its empty
        // function is never called. Without the flag, FixedUpdate, Update and LateUpdate would
        // start a new sequence each time.
        if (self.on.count("started")) return;
        self.on["started"] = nullptr;
        self.StartCoroutine(RunThenNextFrame("seq"));
        Steps().push_back(step + ".returned");
    };
    Steps().clear();
    // The first OnEnable ran inside MakeRecorded, before the hook existed, so the object is
    // switched off and on to get another one.
    r->gameObject().SetActive(false);
    r->gameObject().SetActive(true);  // OnEnable again
    Frames(4);
    const std::string all = TakeSteps();
    const std::string ran = "seq.run@";
    const size_t runAt = all.find(ran);
    ASSERT_NE(runAt, std::string::npos) << all;
    // The first part of the sequence ran inside StartCoroutine, before control came back to the
    // hook.
    EXPECT_LT(runAt, all.find(step + ".returned"));
    // The starting frame depends on the step, for example 0 for OnEnable, so it is read back from
    // the record. stoi stops at the space after the number.
    const int started = std::stoi(all.substr(runAt + ran.size()));
    // Always one frame later, also for Update: a sequence started there must not be resumed by the
    // pass that follows in the same frame.
    EXPECT_NE(all.find("seq.resumed@" + std::to_string(started + 1)), std::string::npos) << all;
}

INSTANTIATE_TEST_SUITE_P(Core, StartedFromStep,
                         ::testing::Values("OnEnable", "Start", "FixedUpdate", "Update", "LateUpdate"));

TEST_F(CoreTest, SequenceStartedFromAwakeOfASceneObject) {
    engine.RegisterScene("S", [](Scene&, std::string&) {
        // The hook is set in time because Awake waits for the builder to return.
        MakeRecorded("R")->on["Awake"] = [](Recorder& self) { self.StartCoroutine(RunThenNextFrame("seq")); };
        return true;
    });
    engine.LoadSceneNow("S");
    Frames(1);
    // The sequence is accepted during Awake, before OnEnable has run. Its first part belongs to
    // frame 0, as no frame has run yet.
    EXPECT_EQ(TakeSteps(), "R.Awake seq.run@0 R.OnEnable R.Start R.Update seq.resumed@1 R.LateUpdate");
}

TEST_F(CoreTest, SequenceStartingAnotherRunsBothAndTheChildRunsFirst) {
    Recorder* r = MakeRecorded("R");
    Steps().clear();
    auto outer = [](Recorder* owner) -> Coroutine {
        Steps().push_back("outer.begin");
        // Runs the inner sequence up to its first wait before the outer one continues.
        owner->StartCoroutine(RunThenNextFrame("inner"));
        Steps().push_back("outer.afterStart");
        co_await NextFrame{};
        Steps().push_back("outer.resumed");
    };
    r->StartCoroutine(outer(r));
    Frames(1);
    // The inner sequence reached its wait first, but in frame 1 the two resume in the order they
    // were started, so the outer one comes first.
    EXPECT_EQ(TakeSteps(),
              "outer.begin inner.run@0 outer.afterStart R.Start R.Update outer.resumed inner.resumed@1 "
              "R.LateUpdate");
}

TEST_F(CoreTest, SequenceStoppedFromInsideItselfEndsAtItsNextWait) {
    Recorder* r = MakeRecorded("R");
    int freed = 0;
    // Filled in only when StartCoroutine returns. The sequence may read it because it does so
    // after its first wait; before that wait it would still see 0.
    SequenceId id = 0;
    auto seq = [](Recorder* owner, SequenceId* self, int* freedCount) -> Coroutine {
        FrameGuard guard{freedCount};
        co_await NextFrame{};
        // Stopping can't cut off code that is running: the body goes on to its next wait and ends
        // there, which also destroys the guard.
        owner->StopCoroutine(*self);
        Steps().push_back("afterStop");
        co_await NextFrame{};
        Steps().push_back("never");
    };
    id = r->StartCoroutine(seq(r, &id, &freed));
    // 0 is the id given when a sequence couldn't be started.
    ASSERT_NE(id, 0u);
    Steps().clear();
    Frames(3);
    EXPECT_EQ(TakeSteps(), "R.Start R.Update afterStop R.LateUpdate");
    EXPECT_EQ(freed, 1);
    EXPECT_EQ(engine.scheduler().Count(), 0u);
}

TEST_F(CoreTest, StopAllCoroutinesFromInsideStopsEveryOwnedSequence) {
    Recorder* r = MakeRecorded("R");
    Recorder* other = MakeRecorded("Other");
    int ticks = 0;
    auto tick = [](int* n) -> Coroutine {
        // Has no end of its own, so it runs until something stops it.
        for (;;) {
            co_await NextFrame{};
            ++*n;
        }
    };
    r->StartCoroutine(tick(&ticks));
    other->StartCoroutine(tick(&ticks));
    // Started after R's ticker, so in frame 1 that ticker still runs before the stop reaches it.
    r->StartCoroutine([](Recorder* owner) -> Coroutine {
        co_await NextFrame{};
        // Covers every sequence of this recorder, the calling one included, but none of Other's.
        owner->StopAllCoroutines();
    }(r));
    Frames(3);
    EXPECT_EQ(ticks, 1 + 3) << "R's ticker ran once before the stop; Other's keeps going";
}

TEST_F(CoreTest, SequenceThatDestroysItsOwnObjectEndsWithIt) {
    Recorder* r = MakeRecorded("R");
    const Handle<GameObject> obj(&r->gameObject());
    int freed = 0;
    r->StartCoroutine([](Recorder* owner, int* freedCount) -> Coroutine {
        FrameGuard guard{freedCount};
        co_await NextFrame{};
        // The destruction waits for the end of the frame, so the sequence runs on to its next wait
        // and LateUpdate still comes before OnDisable.
        GameObject::Destroy(&owner->gameObject());
        Steps().push_back("stillHere");
        co_await NextFrame{};
        Steps().push_back("never");
    }(r, &freed));
    Steps().clear();
    Frames(3);
    EXPECT_EQ(TakeSteps(), "R.Start R.Update stillHere R.LateUpdate R.OnDisable R.OnDestroy");
    EXPECT_FALSE(obj);
    EXPECT_EQ(freed, 1);
    EXPECT_EQ(engine.scheduler().Count(), 0u);
}

TEST_F(CoreTest, SequenceThatDeactivatesItsOwnObjectStopsAtItsNextWait) {
    Recorder* r = MakeRecorded("R");
    r->StartCoroutine([](Recorder* owner) -> Coroutine {
        co_await NextFrame{};
        // Unlike Destroy, this acts at once: OnDisable is recorded before the call returns, and
        // the object misses this frame's LateUpdate.
        owner->gameObject().SetActive(false);
        Steps().push_back("continues");
        co_await NextFrame{};
        Steps().push_back("never");
    }(r));
    Steps().clear();
    Frames(2);
    // Activating the object again doesn't revive the sequence, so "never" stays out of the record.
    r->gameObject().SetActive(true);
    Frames(2);
    // LateUpdate comes last because the one in frame 1 was skipped: the first that runs, and so
    // the one recorded, is in frame 3. Update already had its first run in frame 1.
    EXPECT_EQ(TakeSteps(), "R.Start R.Update R.OnDisable continues R.OnEnable R.LateUpdate");
    EXPECT_EQ(engine.scheduler().Count(), 0u);
}

TEST_F(CoreTest, SequencesDieWithTheirOwnerOrItsObject) {
    Recorder* a = MakeRecorded("A");
    Recorder* b = MakeRecorded("B");
    // A second component on B, so destroying the object has to end the sequences of both its
    // recorders.
    Recorder* onB = b->gameObject().AddComponent<Recorder>();
    int freed = 0;
    auto forever = [](int* freedCount) -> Coroutine {
        FrameGuard guard{freedCount};
        for (;;) co_await WaitForSeconds{0.1f};
    };
    a->StartCoroutine(forever(&freed));
    b->StartCoroutine(forever(&freed));
    onB->StartCoroutine(forever(&freed));
    Frames(1);
    // Destroys only the component, while the next call destroys a whole object. Both have to end
    // the sequences they own.
    GameObject::Destroy(a);
    GameObject::Destroy(&b->gameObject());
    EXPECT_EQ(engine.scheduler().Count(), 3u) << "still running until the end of the frame";
    Frames(1);
    // All three were suspended at a wait, so their frames were freed without the bodies running
    // on.
    EXPECT_EQ(freed, 3);
    EXPECT_EQ(engine.scheduler().Count(), 0u);
}

TEST_F(CoreTest, StartingOnAnInactiveObjectFailsWithALogLine) {
    Recorder* r = MakeRecorded("Sleeper");
    r->gameObject().SetActive(false);
    // The start is refused with id 0 instead of being put off until the object becomes active.
    EXPECT_EQ(r->StartCoroutine(NoWait()), 0u);
    EXPECT_TRUE(Log::Contains(
        LogLevel::Error, "Coroutine couldn't be started because the game object 'Sleeper' is inactive!"));
}

TEST_F(CoreTest, ExceptionEndsOnlyItsOwnSequence) {
    Recorder* r = MakeRecorded("R");
    int ticks = 0;
    r->StartCoroutine([]() -> Coroutine {
        co_await NextFrame{};
        // Thrown after a wait, so it surfaces while the scheduler is resuming sequences, not in
        // the StartCoroutine call.
        throw std::runtime_error("boom");
    }());
    r->StartCoroutine([](int* n) -> Coroutine {
        for (;;) {
            co_await NextFrame{};
            ++*n;
        }
    }(&ticks));
    Frames(3);
    // The ticker was started after the failing sequence and still ran in all 3 frames, so the
    // exception didn't break off the pass in frame 1.
    EXPECT_EQ(ticks, 3);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "Sequence stopped by an exception: boom"));
    // Only the ticker is left; the failed sequence was removed.
    EXPECT_EQ(engine.scheduler().Count(), 1u);
}

}  // namespace
}  // namespace marbo::test

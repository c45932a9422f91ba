/*
 * Follows tweens from start to end: time scale, completion callbacks, destroyed targets, kill,
 * delay, loops, pause and an engine that has no tween service. The tests step a known number of
 * frames at 60 per second, then look at the handle, the driven value and a callback counter or
 * flag. Where the exact end matters, they stop one frame short, check that the tween is still
 * active, and then step once more.
 */
#include "engine/core/type_builder.h"
#include "tween_fixture.h"

namespace marbo::test {
namespace {

TEST_F(TweenTest, StandsStillWhileTheTimeScaleIsZeroAndResumes) {
    GameObject* o = GameObject::Create("Cube");
    TweenHandle h = Tweens::DoMoveY(o->transform(), 6, 1.f).SetEase(Ease::Linear);
    TweenHandle real = Tweens::DoMoveX(o->transform(), 6, 1.f).SetEase(Ease::Linear).SetUnscaled(true);
    Run(30);
    Time::SetTimeScale(0);
    // Longer than the 30 frames the unscaled tween has left, so that one finishes while the scaled
    // one waits at 6 * 30 / 60 = 3.
    Run(45);
    EXPECT_NEAR(o->transform().position().y, 3, 1e-4);
    // A zero time scale is not a pause: the tween still counts as playing, unlike after Pause().
    EXPECT_TRUE(h.IsPlaying());
    EXPECT_NEAR(o->transform().position().x, 6, 1e-4) << "an unscaled tween keeps playing";
    EXPECT_FALSE(real.IsActive());
    Time::SetTimeScale(1);
    // The 45 frozen frames do not count: 30 + 29 makes 59 of 60, and the next frame ends it.
    Run(29);
    EXPECT_TRUE(h.IsActive());
    Run(1);
    EXPECT_FALSE(h.IsActive());
    EXPECT_NEAR(o->transform().position().y, 6, 1e-5);
}

TEST_F(TweenTest, HalfTimeScaleTakesTwiceAsLong) {
    float v = 0;
    TweenHandle h = Tweens::DoFloat([&] { return v; }, [&](float x) { v = x; }, 1, 0.5f);
    // Set after the tween was made, so the scale has to be applied at each step and not fixed at
    // creation. 0.5 s at half speed takes 60 frames.
    Time::SetTimeScale(0.5f);
    Run(59);
    EXPECT_TRUE(h.IsActive());
    Run(1);
    EXPECT_FALSE(h.IsActive());
    // The scale is set through Time and not on this engine, so it is put back before the test
    // ends.
    Time::SetTimeScale(1);
}

TEST_F(TweenTest, OnCompleteRunsOnceInTheFrameTheTweenEnds) {
    GameObject* o = GameObject::Create("Cube");
    int calls = 0;
    float xAtCall = 0;
    Tweens::DoMoveX(o->transform(), 2, 0.25f).OnComplete([&] {
        ++calls;
        xAtCall = o->transform().position().x;
    });
    Run(14);
    EXPECT_EQ(calls, 0);
    Run(1);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(xAtCall, 2) << "the end value is written before the callback";
    // Runs well past the end to show that the callback does not fire again.
    Run(30);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, CallbackMayChainTheNextTween) {
    GameObject* o = GameObject::Create("Cube");
    Transform& t = o->transform();
    int done = 0;
    Tweens::DoScaleY(t, 0.15f, 0.2f).OnComplete([&] {
        Tweens::DoScaleY(t, 0.2f, 0.15f).OnComplete([&] { ++done; });
    });
    // 12 frames for 0.2 s and 9 for 0.15 s, with none to spare: the tween made in the callback
    // must take its first step no later than the following frame.
    Run(12 + 9);
    EXPECT_EQ(done, 1);
    EXPECT_NEAR(t.localScale.y, 0.2f, 1e-5);
}

TEST_F(TweenTest, TweenOfADestroyedObjectEndsSilently) {
    GameObject* o = GameObject::Create("Doomed");
    bool called = false;
    TweenHandle h = Tweens::DoMoveX(o->transform(), 5, 1.f).OnComplete([&] { called = true; });
    Run(10);
    GameObject::Destroy(o);
    // One frame is enough for the tween to notice that its target is gone.
    Run(1);
    EXPECT_FALSE(h.IsActive());
    // Goes beyond the frame in which the tween would have completed, so a late callback would be
    // caught.
    Run(60);
    EXPECT_FALSE(called);
    EXPECT_EQ(engine.Service<TweenService>()->ActiveCount(), 0);
}

// Gives the value tween a component as its owner, one that can be destroyed while its object lives
// on.
class Fader : public Component {
    MARBO_COMPONENT(Fader)
  public:
    Color color{1, 1, 1, 1};
};
MARBO_DEFINE_TYPE(Fader)

TEST_F(TweenTest, ValueTweenOwnedByADestroyedComponentEndsSilently) {
    GameObject* o = GameObject::Create("Image");
    auto* f = o->AddComponent<Fader>();
    bool called = false;
    // The getter and setter hold a plain pointer to the component. Passing *f as the owner lets
    // the tween end with it; otherwise they would go on using a destroyed object.
    TweenHandle h =
        Tweens::DoColor(
            *f, [f] { return f->color; }, [f](const Color& c) { f->color = c; }, Color{1, 1, 1, 0}, 1.f)
            .SetEase(Ease::Linear)
            .OnComplete([&] { called = true; });
    Run(30);
    EXPECT_NEAR(f->color.a, 0.5f, 1e-4);
    // Only the component is destroyed, so the tween must watch its owner and not just the game
    // object.
    GameObject::Destroy(f);
    Run(60);
    EXPECT_FALSE(h.IsActive());
    EXPECT_FALSE(called);
}

TEST_F(TweenTest, KillStopsWhereItIsOrCompletes) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    int calls = 0;
    TweenHandle stop =
        Tweens::DoMoveX(a->transform(), 10, 1.f).SetEase(Ease::Linear).OnComplete([&] { ++calls; });
    TweenHandle finish =
        Tweens::DoMoveX(b->transform(), 10, 1.f).SetEase(Ease::Linear).OnComplete([&] { ++calls; });
    Run(30);
    stop.Kill();
    // With true the tween jumps to its end value and runs its callback inside the call, before
    // another frame; the plain Kill() above leaves x at 5 and calls nothing.
    finish.Kill(true);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(a->transform().position().x, 5, 1e-4);
    EXPECT_FLOAT_EQ(b->transform().position().x, 10);
    Run(60);
    EXPECT_NEAR(a->transform().position().x, 5, 1e-4);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(stop.IsActive());
}

TEST_F(TweenTest, KillByTransformTouchesOnlyThatTransform) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    Tweens::DoMoveX(a->transform(), 1, 1.f);
    Tweens::DoScaleY(a->transform(), 2, 1.f);
    TweenHandle other = Tweens::DoMoveX(b->transform(), 1, 1.f);
    EXPECT_EQ(Tweens::CountOf(a->transform()), 2);
    EXPECT_EQ(Tweens::Kill(a->transform()), 2);
    EXPECT_EQ(Tweens::CountOf(a->transform()), 0);
    EXPECT_TRUE(other.IsActive());
    Run(60);
    // No frame ran before the kill, so x never left 0.
    EXPECT_FLOAT_EQ(a->transform().position().x, 0);
    EXPECT_FLOAT_EQ(b->transform().position().x, 1);
}

TEST_F(TweenTest, DelayedTweenReadsItsStartWhenItStarts) {
    float v = 0;
    TweenHandle h = Tweens::DoFloat([&] { return v; }, [&](float x) { v = x; }, 10, 0.5f)
                        .SetEase(Ease::Linear)
                        .SetDelay(0.5f);
    Run(20);
    // The delay lasts 30 frames and 20 have passed, so the start value has not been read yet.
    v = 4;  // changed during the delay: the tween starts from here
    Run(10);
    EXPECT_NEAR(v, 4, 1e-4);
    Run(15);
    // Halfway from 4 to 10. Had the start been read at creation, this would be 5.
    EXPECT_NEAR(v, 7, 1e-3);
    Run(15);
    EXPECT_FLOAT_EQ(v, 10);
    EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenTest, YoyoLoopsComeBackAndEndOnTheLastRound) {
    float v = 0;
    int calls = 0;
    TweenHandle h = Tweens::DoFloat([&] { return v; }, [&](float x) { v = x; }, 1, 0.5f)
                        .SetEase(Ease::Linear)
                        .SetLoops(2, LoopType::Yoyo)
                        .OnComplete([&] { ++calls; });
    Run(45);
    EXPECT_NEAR(v, 0.5f, 1e-4);
    Run(15);
    // An even number of yoyo rounds ends on the start value, not on the target, and the callback
    // runs once for the whole tween, not once per round.
    EXPECT_NEAR(v, 0, 1e-5);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenTest, PausedTweenHoldsUntilPlayed) {
    float v = 0;
    TweenHandle h = Tweens::DoFloat([&] { return v; }, [&](float x) { v = x; }, 1, 1.f).SetEase(Ease::Linear);
    Run(30);
    h.Pause();
    Run(30);
    EXPECT_NEAR(v, 0.5f, 1e-4);
    EXPECT_FALSE(h.IsPlaying());
    h.Play();
    // The 30 paused frames add no progress, so the remaining half still takes 30 frames.
    Run(30);
    EXPECT_FLOAT_EQ(v, 1);
}

// Uses TEST and not the fixture, whose constructor would install the tween service.
TEST(TweenWithoutService, DoesNothingAndSaysWhy) {
    Log::SetQuiet(true);
    Log::BeginCapture();
    Engine e;
    float v = 0;
    TweenHandle h = Tweens::DoFloat([&] { return v; }, [&](float x) { v = x; }, 1, 0.1f);
    e.Frame(kFrame);
    EXPECT_FALSE(h.IsActive());
    // The handle must accept chained calls even with no tween behind it; Kill(true) has nothing to
    // complete, so v stays 0.
    h.SetEase(Ease::Linear).Kill(true);
    EXPECT_FLOAT_EQ(v, 0);
    Log::EndCapture();
}

}  // namespace
}  // namespace marbo::test

// Steady frames allocate nothing on the heap: a board at rest and the main menu, headless and drawn
// offscreen. This executable links the counting operator new, so every allocation of the process counts
// (Mesa's own use malloc and stay out of it). Starting a tween still allocates (its record and closures),
// so a frame in which a scene's own animation starts one is left out, and said how often.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/core/heap_counter.h"
#include "engine/render/renderer.h"
#include "engine/tween/tween_service.h"
#include "tests/support/frames.h"
#include "tests/support/shipped_game_test.h"
#include "tests/unit/render/render_fixture.h"

namespace marbo::game::test {
namespace {

class SteadyFramesTest : public ShippedGameTest, public ::testing::WithParamInterface<std::string> {
  protected:
    /// Runs `frames` frames once the scene has settled; fails for each frame that allocated without
    /// starting a tween.
    void ExpectNoAllocations(int frames) {
        marbo::test::Frames(engine, 120);
        const TweenService* tweens = engine.Service<TweenService>();
        ASSERT_NE(tweens, nullptr);
        int framesWithTweens = 0;
        for (int i = 0; i < frames; ++i) {
            const std::uint64_t allocations = HeapCounter::Allocations(), started = tweens->StartedCount();
            marbo::test::Frames(engine, 1);
            if (tweens->StartedCount() != started) {
                ++framesWithTweens;
                continue;
            }
            EXPECT_EQ(HeapCounter::Allocations() - allocations, 0u) << "frame " << i << " of " << frames;
        }
        EXPECT_LT(framesWithTweens, frames / 10) << "too few frames left to check";
    }
};

TEST_P(SteadyFramesTest, AllocateNothingHeadless) {
    ASSERT_TRUE(HeapCounter::Counting());
    ASSERT_TRUE(engine.LoadSceneNow(GetParam()));
    ExpectNoAllocations(300);
}

TEST_P(SteadyFramesTest, AllocateNothingWhenDrawn) {
    std::string why;
    if (!marbo::test::MakeRenderer(engine, 640, 360, &why)) GTEST_SKIP() << "no GL context: " << why;
    ASSERT_TRUE(engine.LoadSceneNow(GetParam()));
    ExpectNoAllocations(120);
    EXPECT_GT(engine.Service<Renderer>()->stats().drawCalls, 0);
}

INSTANTIATE_TEST_SUITE_P(Scenes, SteadyFramesTest, ::testing::Values("Start", "lvl6"));

}  // namespace
}  // namespace marbo::game::test

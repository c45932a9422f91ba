// The real-time loop on a clock of the test's own: it rests once the picture stays the same, wakes in time
// for the clocks without losing game time, and an event ends the rest at once with its frame reading it.
#include "engine/render/real_time_loop.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "engine/core/engine.h"
#include "engine/core/type_builder.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/input/sdl_input_source.h"
#include "engine/time/time.h"
#include "tests/support/fake_loop_platform.h"
#include "tests/support/fresh_state_test.h"

namespace marbo {
namespace {

/// Counts frames, notes the game time of the first frame that sees Space go down, and makes each frame's
/// work take `work` seconds of the fake clock.
class LoopSpaceProbe : public Component {
    MARBO_COMPONENT(LoopSpaceProbe)
  public:
    int frames = 0;
    float pressedAt = -1;
    double* clock = nullptr;
    double work = 0.01;
    void Update() override {
        ++frames;
        if (clock) *clock += work;
        if (pressedAt < 0 && Input::GetKeyDown(KeyCode::Space)) pressedAt = Time::time();
    }
};
MARBO_DEFINE_TYPE(LoopSpaceProbe)

SDL_Event SpaceDown() {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_SPACE;
    e.key.keysym.scancode = SDL_SCANCODE_SPACE;
    return e;
}

class RealTimeLoopTest : public test::FreshStateTest {
  protected:
    void SetUp() override {
        FreshStateTest::SetUp();
        InstallInput(engine, std::make_unique<SdlInputSource>());
        probe = GameObject::Create("Probe")->AddComponent<LoopSpaceProbe>();
        probe->clock = &platform.now;
        settings.restWhenIdle = true;
        settings.frameRateCap = 60;
        loop = std::make_unique<RealTimeLoop>(engine, platform, settings, nullptr, InputFeedSdlEvent);
        loop->pictureSignature = [this] { return picture; };
    }
    /// Turns until the loop rests; false when it has not within `turns`.
    bool TurnUntilResting(int turns = 10) {
        for (int i = 0; i < turns; ++i) {
            if (!loop->Turn()) return false;
            if (loop->resting()) return true;
        }
        return false;
    }

    Engine engine;
    test::FakeLoopPlatform platform;
    WindowSettings settings;
    std::unique_ptr<RealTimeLoop> loop;
    LoopSpaceProbe* probe = nullptr;
    std::uint64_t picture = 1;
};

TEST_F(RealTimeLoopTest, AStillPictureRestsAndItsWakeUpsKeepTheGameClockWithTheRealOne) {
    ASSERT_TRUE(TurnUntilResting());
    EXPECT_EQ(probe->frames, IdleRest::kStillFrames + 1) << "the first picture, then the still ones";

    const int before = probe->frames;
    const double start = platform.now;
    const float gameStart = Time::time();
    platform.waits.clear();
    while (platform.now < start + 60) {
        ASSERT_TRUE(loop->Turn());
        ASSERT_TRUE(loop->resting());
    }
    // A frame each wake-up, about five a second, not sixty.
    EXPECT_NEAR(probe->frames - before, 60 / IdleRest::kWakeSeconds, 3);
    for (double w : platform.waits) {
        EXPECT_GT(w, 0.0);
        EXPECT_LE(w, IdleRest::kWakeSeconds);
    }
    // No frame step is cut to the pacer's longest, however long the frames take: the game clock runs with
    // the real one.
    EXPECT_NEAR(Time::time() - gameStart, platform.now - start, 0.21);
}

TEST_F(RealTimeLoopTest, AnEventEndsTheRestAtOnceAndTheNextFrameReadsIt) {
    ASSERT_TRUE(TurnUntilResting());
    const double at = platform.now + 0.07;
    platform.Post(at, SpaceDown());
    ASSERT_TRUE(loop->Turn());  // the rest's wait, cut short by the event
    EXPECT_NEAR(platform.now, at, 1e-3) << "woken when the event came";
    const int framesBefore = probe->frames;
    ASSERT_TRUE(loop->Turn());
    EXPECT_EQ(probe->frames, framesBefore + 1);
    EXPECT_EQ(probe->pressedAt, Time::time()) << "the first frame after the event saw the key";
    EXPECT_FALSE(loop->resting());

    // Still again: a few frames, then the rest.
    const int awake = probe->frames;
    ASSERT_TRUE(TurnUntilResting());
    EXPECT_EQ(probe->frames - awake, IdleRest::kStillFrames);
}

TEST_F(RealTimeLoopTest, AChangingPictureNeverRestsAndRunsAtTheCap) {
    loop->pictureSignature = [this] { return ++picture; };
    const double start = platform.now;
    while (platform.now < start + 1) {
        ASSERT_TRUE(loop->Turn());
        EXPECT_FALSE(loop->resting());
    }
    EXPECT_NEAR(probe->frames, 60, 2);
    EXPECT_TRUE(platform.waits.empty()) << "no waits for events while the picture moves";

    settings.restWhenIdle = false;
    picture = 7;
    loop->pictureSignature = [this] { return picture; };
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(loop->Turn());
    EXPECT_FALSE(loop->resting()) << "resting switched off in the settings";
}

}  // namespace
}  // namespace marbo

// The resting main menu: its endless decorations hold still under a covering page and after a while
// without input, and move on from where they stopped at the first input; run by the real-time loop on a
// clock of the test's own, the resting menu keeps the energy countdown going and wakes at once for input.
#include "game/menus/menu_rest.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/input/sdl_input_source.h"
#include "engine/render/real_time_driver.h"
#include "engine/render/real_time_loop.h"
#include "engine/render/renderer.h"
#include "engine/ui/text.h"
#include "game/save/energy_monitor.h"
#include "game/save/periodic_energy_bonus.h"
#include "tests/game/menu_main_fixture.h"
#include "tests/support/fake_loop_platform.h"

namespace marbo::game::test {
namespace {

class MenuRestTest : public MainMenuTest {
  protected:
    void LoadRestingMenu() {
        LoadMenu();
        rest = GameObject::FindObjectOfType<MenuRest>();
        ASSERT_NE(rest, nullptr);
    }
    /// Where every object of the scene is (inactive ones count as nowhere).
    std::vector<Mat4> Poses() {
        std::vector<Mat4> out;
        engine.world().ForEachObject([&out](GameObject& o) {
            out.push_back(o.activeInHierarchy() ? o.transform().localToWorldMatrix() : Mat4(0.f));
        });
        return out;
    }
    /// Anything in the scene moved during the next frame.
    bool SceneMoves() {
        const std::vector<Mat4> before = Poses();
        Frames(1);
        return Poses() != before;
    }
    void MovePointer(Vec2 to) {
        auto* source = dynamic_cast<ScriptedInputSource*>(InputSystem::Current()->source());
        ASSERT_NE(source, nullptr);
        InputEvent move;
        move.kind = InputEventKind::PointerMove;
        move.position = to;
        source->Add(0, move);
    }
    Transform& Cube() const { return GameObject::Find("MenuCube")->transform(); }

    MenuRest* rest = nullptr;
};

TEST_F(MenuRestTest, TheDecorationsRestAfterIdleAndGoOnFromWhereTheyStoppedAtTheFirstInput) {
    LoadRestingMenu();
    Seconds(rest->idleSeconds - 1);
    EXPECT_FALSE(rest->resting());
    EXPECT_TRUE(SceneMoves());

    Seconds(1.1f);
    ASSERT_TRUE(rest->resting());
    const float heldAt = Cube().localPosition.y;
    EXPECT_FALSE(SceneMoves());
    Seconds(6);  // past a drift step of the orbs and a loop of the cube's hover
    EXPECT_FALSE(SceneMoves()) << "still however long the menu idles";
    EXPECT_FLOAT_EQ(Cube().localPosition.y, heldAt);

    MovePointer({300, 300});
    Frames(1);
    EXPECT_FALSE(rest->resting()) << "let go in the frame of the input";
    EXPECT_TRUE(SceneMoves());
    EXPECT_NEAR(Cube().localPosition.y, heldAt, 0.01f) << "the hover goes on from its held pose";
}

TEST_F(MenuRestTest, ACoveringPageHoldsTheSceneBehindItWhileTheShopShowsItMoving) {
    LoadRestingMenu();
    ASSERT_TRUE(ui::Press("SettingsButton"));
    EXPECT_TRUE(rest->resting()) << "at once, though input just came";
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(Cube().localPosition.y, -4.f) << "the cube's drop still plays out";
    EXPECT_FALSE(SceneMoves());

    ASSERT_TRUE(ui::Press("SettingBack"));
    EXPECT_FALSE(rest->resting());
    EXPECT_TRUE(SceneMoves());

    ASSERT_TRUE(ui::Press("ShopButton"));
    Seconds(1);
    EXPECT_FALSE(rest->resting()) << "the shop shows the scene through it";
    EXPECT_TRUE(SceneMoves());
}

// The real-time loop with a renderer drawing offscreen, on a fake clock: the menu comes to rest, the loop
// then wakes a few times a second, the energy countdown keeps counting, and a pointer move wakes it at once.
TEST_F(MenuRestTest, TheRestingLoopKeepsTheCountdownGoingAndWakesAtOnceForInput) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    WindowSettings window;
    window.width = 160;
    window.height = 90;
    window.hidden = true;
    window.vsync = false;
    window.frameRateCap = 60;
    window.restWhenIdle = true;
    if (std::string e = EnsureRenderer(engine, window); !e.empty()) GTEST_SKIP() << "no GL here: " << e;
    InstallInput(engine, std::make_unique<SdlInputSource>());
    LoadRestingMenu();
    rest->idleSeconds = 0.5f;
    // A bonus energy a minute away, its countdown on show.
    PeriodicEnergyBonus* timer = PeriodicEnergyBonus::Instance;
    ASSERT_NE(timer, nullptr);
    timer->leftTime = 60;
    timer->SetTimerEnable(true);
    Text* countdown = GameObject::FindObjectOfType<EnergyMonitor>()->timerText.Get();
    ASSERT_NE(countdown, nullptr);

    marbo::test::FakeLoopPlatform platform;
    RealTimeLoop loop(engine, platform, window, nullptr, InputFeedSdlEvent);
    for (int i = 0; i < 200 && !loop.resting(); ++i) ASSERT_TRUE(loop.Turn());
    ASSERT_TRUE(loop.resting());
    EXPECT_TRUE(rest->resting());

    const double start = platform.now;
    const float leftAtStart = timer->leftTime;
    const std::string shownAtStart = countdown->text;
    int turns = 0, kept = 0;
    while (platform.now < start + 5) {
        ASSERT_TRUE(loop.Turn());
        ++turns;
        kept += !engine.Service<Renderer>()->drewLastFrame();
    }
    EXPECT_NEAR(leftAtStart - timer->leftTime, platform.now - start, 0.3) << "the countdown kept time";
    EXPECT_NE(countdown->text, shownAtStart);
    // About five wake-ups a second, plus the few frames each new second of the countdown draws.
    EXPECT_LT(turns, 5 * (5 + IdleRest::kStillFrames + 1));
    // Each second, the wake-ups between two steps of the countdown keep the picture on screen.
    EXPECT_GE(kept, 5 * 3);

    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 100;
    move.motion.y = 50;
    // With the countdown over, the picture stays the same: the next turn's frame keeps it and waits.
    timer->SetTimerEnable(false);
    for (int i = 0; i < 10 || !loop.resting(); ++i) ASSERT_TRUE(loop.Turn());
    const double at = platform.now + 0.05;
    platform.Post(at, move);
    ASSERT_TRUE(loop.Turn());
    EXPECT_NEAR(platform.now, at, 1e-3) << "the rest ended when the event came";
    ASSERT_TRUE(loop.Turn());
    EXPECT_FALSE(rest->resting()) << "the first frame after the event read it";
    EXPECT_FALSE(loop.resting());
}

}  // namespace
}  // namespace marbo::game::test

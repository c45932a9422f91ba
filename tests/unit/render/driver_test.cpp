/*
 * Feeds the real-time driver hand-made SDL events, runs the whole loop in a hidden window, and
 * gives the frame pacer made-up clock readings. Probe components count frames or write down the
 * callbacks they get, and each test compares those records once the driver or loop is done. The
 * loop tests end themselves: a probe raises the engine's quit flag from its own update. Tests that
 * need a window skip when none can be opened, and they set the SDL video driver before anything
 * opens one, since SDL picks its driver when video starts.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/type_builder.h"
#include "engine/input/input_system.h"
#include "engine/render/frame_pacer.h"
#include "engine/render/real_time_driver.h"
#include "engine/time/time.h"

namespace marbo {
namespace {

// Focus and pause calls go into one list, so a test can check their order relative to each other
// as well as their number.
class AppStateProbe : public Component {
    MARBO_COMPONENT(AppStateProbe)
  public:
    std::vector<std::string> seen;
    void OnApplicationFocus(bool f) override { seen.push_back(f ? "focus" : "blur"); }
    void OnApplicationPause(bool p) override { seen.push_back(p ? "pause" : "resume"); }
};
MARBO_DEFINE_TYPE(AppStateProbe)

/// Asks the loop to end after a few frames and posts one event for the hook on its first frame.
class QuitAfter : public Component {
    MARBO_COMPONENT(QuitAfter)
  public:
    int frames = 0;
    void Update() override {
        // The event is queued from inside a frame, so it reaches the hook only if the loop goes on
        // polling while it runs. The code 42 lets the hook tell it from other events.
        if (++frames == 1) {
            SDL_Event e{};
            e.type = SDL_USEREVENT;
            e.user.code = 42;
            SDL_PushEvent(&e);
        }
        if (frames == 4) Engine::Current().quitRequested = true;
    }
};
MARBO_DEFINE_TYPE(QuitAfter)

SDL_Event WindowEvent(Uint8 what) {
    // Everything but the type and the window event stays zero, so a size event made here carries
    // no size; the driver has to ask the window itself.
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

TEST(RealTimeDriverTest, WindowStateReachesEveryLiveComponentOncePerChange) {
    Engine engine;
    auto* a = GameObject::Create("A")->AddComponent<AppStateProbe>();
    auto* b = GameObject::Create("B")->AddComponent<AppStateProbe>();
    auto* off = GameObject::Create("Off")->AddComponent<AppStateProbe>();
    off->gameObject().SetActive(false);
    // There is no window here, so the state the driver reports can come only from the events
    // handed to it.
    RealTimeDriver driver(engine, nullptr);

    // Focus is lost twice in a row, yet only one "blur" is expected: a repeated state is no
    // change. The five events give four words.
    for (Uint8 e : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED,
                    SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_GAINED})
        driver.HandleEvent(WindowEvent(e));
    // This pause comes from the application and not from a window event, and nothing resumes it,
    // which is why the driver is still paused at the end.
    SDL_Event background{};
    background.type = SDL_APP_WILLENTERBACKGROUND;
    driver.HandleEvent(background);

    const std::vector<std::string> expected{"blur", "pause", "resume", "focus", "pause"};
    EXPECT_EQ(a->seen, expected);
    EXPECT_EQ(b->seen, expected);
    EXPECT_TRUE(off->seen.empty()) << "inactive objects hear nothing";
    EXPECT_TRUE(driver.paused());
    EXPECT_FALSE(driver.quit());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    driver.HandleEvent(quit);
    EXPECT_TRUE(driver.quit());
}

TEST(RealTimeDriverTest, TheLoopRunsFramesFeedsTheHookAndEndsOnQuit) {
    // The last argument 0 keeps a video driver that the environment already names.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Engine engine;
    auto* probe = GameObject::Create("Probe")->AddComponent<QuitAfter>();
    int userEvents = 0;
    WindowSettings s;
    s.width = 64;
    s.height = 64;
    s.hidden = true;
    s.vsync = false;
    s.frameRateCap = 240;
    const std::string error = RunRealTime(engine, s, [&](const SDL_Event& e) {
        userEvents += e.type == SDL_USEREVENT && e.user.code == 42;
        return false;
    });
    // Skipping returns from the test, so the counts below are read only after a loop that really
    // ran.
    if (!error.empty()) GTEST_SKIP() << "no window: " << error;
    EXPECT_EQ(probe->frames, 4);
    EXPECT_EQ(userEvents, 1);
    EXPECT_GT(Time::unscaledTime(), 0.f) << "frame times are measured";
}

/// Minimises the window in its second frame, restores it a fifth of a second later (from an SDL timer,
/// as the window system would) and ends the loop in its fifth frame.
class MinimiseOnce : public Component {
    MARBO_COMPONENT(MinimiseOnce)
  public:
    int frames = 0;
    void Update() override {
        if (++frames == 2) {
            SDL_Event e = WindowEvent(SDL_WINDOWEVENT_MINIMIZED);
            SDL_PushEvent(&e);
            // No Update runs while the window is minimised, so the restore must come from outside
            // the loop. SDL calls this on its timer thread, from which SDL_PushEvent may be used.
            SDL_AddTimer(
                200,
                [](Uint32, void*) -> Uint32 {
                    SDL_Event restored = WindowEvent(SDL_WINDOWEVENT_RESTORED);
                    SDL_PushEvent(&restored);
                    // Zero stops the timer from repeating.
                    return 0;
                },
                nullptr);
        }
        if (frames == 5) Engine::Current().quitRequested = true;
    }
};
MARBO_DEFINE_TYPE(MinimiseOnce)

TEST(RealTimeDriverTest, AMinimisedWindowRunsNoFramesAndItsTimeIsNotGameTime) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // SDL_AddTimer needs the timer subsystem. It is released again before the skip below, so both
    // ways out of the test give it back.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_TIMER), 0);
    Engine engine;
    auto* probe = GameObject::Create("Probe")->AddComponent<MinimiseOnce>();
    WindowSettings s;
    s.width = 64;
    s.height = 64;
    s.hidden = true;
    s.vsync = false;
    // Five frames at this cap take about 5 / 120 = 0.04 seconds, well below the 0.15 allowed at
    // the end, while counting the 0.2 seconds minimised would go over it.
    s.frameRateCap = 120;
    const Uint64 start = SDL_GetTicks64();
    const std::string error = RunRealTime(engine, s, nullptr);
    SDL_QuitSubSystem(SDL_INIT_TIMER);
    if (!error.empty()) GTEST_SKIP() << "no window: " << error;
    EXPECT_EQ(probe->frames, 5);
    // Frames three to five need the restore event, so the run can't be shorter than the timer's
    // delay.
    EXPECT_GE(SDL_GetTicks64() - start, 200u);
    EXPECT_LT(Time::time(), 0.15f) << "the fifth of a second spent minimised is not game time";
}

TEST(RealTimeDriverTest, ASizeChangeIsReadIntoTheScreenSizeAtOnceAndReported) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Engine engine;
    InputSystem& input = InstallInput(engine);
    std::vector<std::string> told;
    WindowSettings s;
    s.width = 320;
    s.height = 240;
    s.hidden = true;
    s.vsync = false;
    s.onWindowChanged = [&told](int w, int h, bool fullscreen) {
        told.push_back(std::to_string(w) + "x" + std::to_string(h) + (fullscreen ? " full" : ""));
    };
    Window::OpenResult w = Window::Open(s);
    if (!w.window) GTEST_SKIP() << "no window: " << w.error;
    // The driver gets a plain pointer, so the opened window is declared first and outlives it.
    RealTimeDriver driver(engine, w.window.get());
    SDL_SetWindowSize(w.window->sdlWindow(), 800, 600);
    if (w.window->drawableSize() != glm::ivec2(800, 600)) GTEST_SKIP() << "this video driver cannot resize";
    // The event holds no size, so 800 x 600 can only have been read from the window.
    driver.HandleEvent(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED));
    EXPECT_EQ(input.screenSize(), Vec2(800, 600));
    SDL_Event display{};
    display.type = SDL_DISPLAYEVENT;
    SDL_SetWindowSize(w.window->sdlWindow(), 720, 1280);
    driver.HandleEvent(display);
    EXPECT_EQ(input.screenSize(), Vec2(720, 1280)) << "a display change re-reads the size too";
    EXPECT_EQ(told, (std::vector<std::string>{"800x600", "720x1280"}));
}

TEST(FramePacerTest, CapsComeFromTheOfferedChoicesAndOnlyPaceWithoutVsync) {
    // A setting between two choices goes to the nearer one: 75 is 15 from 60 and 45 from 120, so
    // it gives 60, while 100 gives 120. Zero and negative settings mean no cap.
    struct Case {
        int setting, cap;
    } const cases[] = {{30, 30}, {60, 60}, {120, 120}, {0, 0},    {-5, 0},
                       {25, 30}, {75, 60}, {144, 120}, {100, 120}};
    for (const Case& c : cases) EXPECT_EQ(FramePacer::OfferedCap(c.setting), c.cap) << c.setting;

    FramePacer capped(false);
    EXPECT_EQ(capped.BeginFrame(10.0), 0.0) << "the first frame has no step";
    // The frame began at 10.0 and may last 1/30 second; 0.01 of that has gone, so about 0.0233 is
    // left.
    EXPECT_NEAR(capped.WaitLeft(10.01, 30), 1.0 / 30 - 0.01, 1e-9);
    EXPECT_EQ(capped.WaitLeft(10.01, 0), 0.0) << "unlimited";
    EXPECT_NEAR(capped.BeginFrame(10.04), 0.04, 1e-9);
    EXPECT_EQ(capped.BeginFrame(20.0), FramePacer::kLongestFrame) << "a stall counts as the longest frame";
    // Pausing makes the pacer forget the last frame's start, so the next frame counts as a first
    // one and not as a ten-second stall.
    capped.Pause();
    EXPECT_EQ(capped.BeginFrame(30.0), 0.0) << "the time away while paused is no step";

    FramePacer synced(true);
    synced.BeginFrame(0.0);
    EXPECT_EQ(synced.WaitLeft(0.001, 60), 0.0) << "vsync paces; no cap on top";
    // A driver that grants vsync but does not wait: 250 frames in a tenth of a second.
    for (int i = 1; i <= 250; ++i) synced.BeginFrame(i * 0.0004);
    EXPECT_FALSE(synced.vsyncPacing());
    // The last frame began at 0.1, so the whole 1/60 second is still to wait.
    EXPECT_GT(synced.WaitLeft(0.1, 60), 0.0) << "the cap paces instead";
}

}  // namespace
}  // namespace marbo

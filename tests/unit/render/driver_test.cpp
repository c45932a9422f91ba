#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/type_builder.h"
#include "engine/render/real_time_driver.h"
#include "engine/time/time.h"

namespace marbo {
namespace {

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
    RealTimeDriver driver(engine, nullptr);

    for (Uint8 e : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED,
                    SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_GAINED})
        driver.HandleEvent(WindowEvent(e));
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
    if (!error.empty()) GTEST_SKIP() << "no window: " << error;
    EXPECT_EQ(probe->frames, 4);
    EXPECT_EQ(userEvents, 1);
    EXPECT_GT(Time::unscaledTime(), 0.f) << "frame times are measured";
}

}  // namespace
}  // namespace marbo

// Whole runs of the endless scenes under the headless pilot, which plays through the scripted input a person
// would give, and a soak of the glide run.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/store/player_prefs.h"
#include "engine/ui/ui_test_driver.h"
#include "tests/support/endless_pilot.h"
#include "tests/support/endless_scene_test.h"

namespace marbo::game::test {
namespace {

// g++ says so with __SANITIZE_ADDRESS__, clang through __has_feature.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MARBO_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(MARBO_ADDRESS_SANITIZER)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

/// Peak resident memory of this process in kB (VmHWM), 0 where it cannot be read.
long PeakMemoryKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0;
}

class EndlessRunTest : public EndlessSceneTest {
  protected:
    /// Runs frames under the pilot until `done` holds, the run is lost or `maxFrames` have run.
    template <class Done>
    void Fly(EndlessPilot& pilot, int maxFrames, Done done) {
        for (int i = 0; i < maxFrames && !done(); ++i) {
            Frames(1);
            pilot.AfterFrame();
            maxObjects = std::max(maxObjects, LiveObjects());
            if (State() == LevelStates::State::Lose) return;
        }
    }
    size_t maxObjects = 0;

    /// Plays "infi" under the pilot for `gameMinutes`, starting a new run from the lost panel's button after each
    /// loss, and checks that the live objects stay bounded and memory does not grow after the first minute.
    void Soak(double gameMinutes, bool report) {
        constexpr int kFramesPerMinute = 60 * 60;
        const int frames = static_cast<int>(gameMinutes * kFramesPerMinute);
        auto pilot = std::make_unique<EndlessPilot>(*input);
        size_t maxObjects = 0, overBound = 0;
        long memoryAfterFirstMinute = 0;
        int runs = 1, bestRecord = 0;
        const auto wallStart = std::chrono::steady_clock::now();
        for (int frame = 1; frame <= frames; ++frame) {
            Frames(1);
            pilot->AfterFrame();
            const size_t objects = LiveObjects();
            maxObjects = std::max(maxObjects, objects);
            // The tiles alive grow with the speed (those left in the last 2 s fall before they go); nothing
            // else may pile up.
            const float speed = InfiGameVaribels::Instance ? InfiGameVaribels::Instance->speed : 0.f;
            if (objects > 200 + 12 * speed) ++overBound;
            if (frame == kFramesPerMinute) memoryAfterFirstMinute = PeakMemoryKb();
            if (report && frame % (5 * kFramesPerMinute) == 0)
                std::printf("soak: %3d min game time, %zu live objects (most so far %zu), speed %.2f, %d runs, "
                            "peak memory %ld kB\n",
                            frame / kFramesPerMinute, objects, maxObjects, speed, runs, PeakMemoryKb());
            if (LevelStates::Instance && LevelStates::Instance->state == LevelStates::State::Lose) {
                bestRecord = std::max(bestRecord, InfiGameVaribels::Instance->record);
                ASSERT_TRUE(ui::Press("LostRestartButton"));  // reloads the scene at the end of its frame
                frame += 2;
                pilot = std::make_unique<EndlessPilot>(*input);
                ++runs;
            }
        }
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        const long growth = PeakMemoryKb() - memoryAfterFirstMinute;
        if (report)
            std::printf("soak: %.0f s of game time in %.1f s of wall time (%.0fx), %d runs, best %d tiles, at most %zu "
                        "live objects, peak memory grew %ld kB after the first minute\n",
                        gameMinutes * 60, wall, gameMinutes * 60 / wall, runs, bestRecord, maxObjects, growth);
        EXPECT_EQ(overBound, 0u) << "frames with more live objects than the speed explains; most " << maxObjects;
        // The sanitizer's allocator holds freed memory back for a while, so its peak says nothing of leaks.
        if (gameMinutes > 1 && !kSanitized) {
            EXPECT_LT(growth, 1024) << "kB";
        }
    }
};

TEST_F(EndlessRunTest, TheMenusEndlessPageOpensBothRunsAndTheirMenuButtonComesBack) {
    PlayerPrefs::SetInt("IsPlayTutorial", 1);
    for (const char* card : {"GlideCard", "ForkCard"}) {
        SCOPED_TRACE(card);
        ASSERT_TRUE(engine.LoadSceneNow("Start"));
        Frames(5);
        ASSERT_TRUE(ui::Press("EndlessButton"));
        Frames(20);
        ASSERT_TRUE(ui::Press(card));
        Frames(2);
        EXPECT_EQ(Active(), std::string(card) == "GlideCard" ? "infi" : "infi 2");
        Frames(2);
        ASSERT_TRUE(ui::Press("PauseButton"));
        ASSERT_TRUE(ui::Press("PauseMenuButton"));
        Frames(2);
        EXPECT_EQ(Active(), "Start");
        EXPECT_EQ(Time::timeScale(), 1.f);
    }
}

TEST_F(EndlessRunTest, ThePilotGlidesSeveralHundredTiles) {
    Load("infi", 11);
    EndlessPilot pilot(*input);
    Fly(pilot, 60 * 90, [&] { return Vars().record >= 400; });
    EXPECT_EQ(State(), LevelStates::State::Playing);
    EXPECT_GE(Vars().record, 400);
    EXPECT_GT(Vars().speed, 7.f) << "milestones sped the run up";
    EXPECT_GT(pilot.taps(), 100);
    EXPECT_LT(maxObjects, 260u) << "tiles behind the cube are removed";
}

TEST_F(EndlessRunTest, ThePilotReadsTheSumsAndTakesTheTrueBranchAtEachFork) {
    Load("infi 2", 5);
    EndlessPilot pilot(*input);
    const float speed = Vars().speed;
    // Past the fourth fork: its passing laid the path beyond it.
    Fly(pilot, 60 * 120, [&] { return pilot.forks().size() >= 5; });
    EXPECT_EQ(State(), LevelStates::State::Playing);
    ASSERT_GE(pilot.forks().size(), 5u);
    for (const EndlessPilot::ForkReading& r : pilot.forks()) {
        SCOPED_TRACE(r.sum);
        const std::string& chosen = r.chosenWay == 1 ? r.way1Text : r.way2Text;
        const std::string& other = r.chosenWay == 1 ? r.way2Text : r.way1Text;
        EXPECT_EQ(chosen, std::to_string(r.answer));
        EXPECT_NE(other, std::to_string(r.answer));
    }
    EXPECT_NEAR(Vars().speed, speed + 0.4f * 4, 1e-4f) << "each fork passed adds 0.4";
}

TEST_F(EndlessRunTest, TakingTheWrongBranchLosesTheRun) {
    Load("infi 2", 5);
    EndlessPilot pilot(*input, EndlessPilot::Forks::TakeWrong);
    Fly(pilot, 60 * 60, [] { return false; });
    ASSERT_EQ(State(), LevelStates::State::Lose);
    EXPECT_EQ(pilot.forks().size(), 1u);
    EXPECT_GE(Vars().record, 60);
    EXPECT_EQ(PlayerPrefs::GetInt("highscore2", 0), Vars().record);
    EXPECT_TRUE(GameObject::Find("LostPanel"));
}

TEST_F(EndlessRunTest, AFewMinutesOfRunsKeepTheObjectCountBounded) {
    Load("infi", 3);
    Soak(3, false);
}

// The hour-long soak: MARBO_ENDLESS_SOAK_MINUTES=60 build/tests/test_play --gtest_filter='*LongSoak*'
TEST_F(EndlessRunTest, LongSoak) {
    const char* minutes = std::getenv("MARBO_ENDLESS_SOAK_MINUTES");
    if (!minutes) GTEST_SKIP() << "set MARBO_ENDLESS_SOAK_MINUTES to run";
    Load("infi", 3);
    Soak(std::atof(minutes), true);
}

}  // namespace
}  // namespace marbo::game::test

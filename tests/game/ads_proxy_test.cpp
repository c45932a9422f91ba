/*
 * Puts the substitute reward and interstitial screens on a bare engine, taps them as a player
 * would and checks which callbacks ran. The fixture installs scripted input and the UI before a
 * screen exists, and each test runs one frame between creating a screen and tapping it. Reward
 * callbacks append letters to one shared string, so both their number and their order can be read
 * back.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input_source.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_test_driver.h"
#include "game/ads/interstitial_ad_proxy.h"
#include "game/ads/reward_video_ad_proxy.h"
#include "tests/support/game_test.h"

namespace marbo::game::test {
namespace {

// The substitute ad screens on a 1280 x 720 screen: "Get Reward" centred 504 px up, "No Reward" 216 px
// up, "Close" in the middle.
class AdProxyTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        InstallInput(engine, std::make_unique<ScriptedInputSource>()).SetScreenSize({1280, 720});
        InstallUi(engine);
    }
    /// A reward screen whose callbacks append "R" and "C" to `calls`.
    RewardVideoAdProxy* RewardScreen() {
        auto* p = GameObject::Create("RewardVideoAdProxy")->AddComponent<RewardVideoAdProxy>();
        p->SetButtonsActions([this] { calls += "R"; }, [this] { calls += "C"; });
        engine.Frame(kFrame);
        return p;
    }

    Engine engine;
    std::string calls;
};

TEST_F(AdProxyTest, GetRewardCallsBothInEitherOrderAndNoRewardOnlyCloses) {
    bool rewardFirst = false, closeFirst = false;
    // The order of the two callbacks depends on the random state, so sixteen fixed seeds are tried
    // and both orders must have turned up by the end.
    for (uint32_t seed = 1; seed <= 16; ++seed) {
        Random::InitState(seed);
        calls.clear();
        // A handle, because the tap destroys the screen and the raw pointer could not be asked
        // afterwards.
        Handle<RewardVideoAdProxy> screen(RewardScreen());
        ui::Tap({640, 504});
        engine.Frame(kFrame);
        ASSERT_EQ(calls.size(), 2u) << calls;
        rewardFirst |= calls == "RC";
        closeFirst |= calls == "CR";
        EXPECT_FALSE(screen.Get()) << "the screen is gone";
    }
    EXPECT_TRUE(rewardFirst && closeFirst);

    calls.clear();
    RewardScreen();
    ui::Tap({640, 216});
    EXPECT_EQ(calls, "C");
}

TEST_F(AdProxyTest, CloseCallsOnClosedOnceAndRemovesTheScreen) {
    int closed = 0;
    auto* p = GameObject::Create("InterstitialAdProxy")->AddComponent<InterstitialAdProxy>();
    p->SetButtonsActions([&] { ++closed; });
    Handle<InterstitialAdProxy> screen(p);
    engine.Frame(kFrame);
    ui::Tap({640, 360});
    // A button that still answered after the first tap would bring the count to 2 here.
    ui::Tap({640, 360});
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(screen.Get());
}

}  // namespace
}  // namespace marbo::game::test

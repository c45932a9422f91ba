// Where the game shows ads: the lose panel's free restart, the diamond popup's diamonds and the interstitial
// between levels, over the stand-in networks, in the shipped scenes.
#include <gtest/gtest.h>

#include "engine/platform/mobile_ads_client.h"
#include "engine/platform/tapsell_client.h"
#include "engine/store/player_prefs.h"
#include "engine/time/time.h"
#include "engine/ui/ui_test_driver.h"
#include "game/ads/ad_center.h"
#include "game/ads/level_interstitial.h"
#include "game/level/level_manager.h"
#include "game/level/level_states.h"
#include "game/save/resource_manager.h"
#include "game/save/save_keys.h"
#include "tests/support/shipped_game_test.h"

namespace marbo::game::test {
namespace {

// The shipped configuration enables Tapsell first and then Admob; without a configuration server (the
// tests set none) the center initializes them in its first frame and asks both for an ad of each kind.
class AdPlacementsTest : public ShippedGameTest {
  protected:
    void Load(const char* scene) {
        ASSERT_TRUE(engine.LoadSceneNow(scene));
        Deliver();
        ASSERT_NE(AdCenter::Instance, nullptr);
    }
    /// Frames enough for every network event under way to arrive.
    void Deliver() { Frames(6); }
    static bool Shown(const char* name) { return GameObject::Find(name) != nullptr; }
    static void NoAdAnywhere() {
        TapsellClient::Current().fill.otherwise = AdFill::NoFill;
        MobileAdsClient::Current().fill.otherwise = AdFill::NoFill;
    }
    void Lose() {
        LevelManager::Instance->LoseLevel();
        Deliver();
    }
    /// Wins the level and presses the win panel's next-level button.
    void WinAndGoOn() {
        LevelManager::Instance->WinLevel();
        Frames(1);
        ASSERT_TRUE(ui::Press("NextLevelButton")) << Active();
    }
};

TEST_F(AdPlacementsTest, AWatchedVideoOnTheLosePanelRestartsTheLevelForFree) {
    Load("lvl2");
    Lose();
    ASSERT_TRUE(Shown("LoseAdOfferButton"));
    ASSERT_TRUE(ui::Press("LoseAdOfferButton"));
    EXPECT_FALSE(Shown("LoseAdOfferButton")) << "one press, one video";
    Deliver();
    EXPECT_TRUE(Log::Contains("RewardVideoOffer: the reward is granted."));
    EXPECT_EQ(Active(), "lvl2");
    ASSERT_NE(LevelStates::Instance, nullptr);
    EXPECT_EQ(LevelStates::Instance->state, LevelStates::State::Playing) << "the level started again";
    EXPECT_EQ(Time::timeScale(), 1.f);
}

TEST_F(AdPlacementsTest, DecliningOrNoAdLeavesTheLosePanelAsItWas) {
    struct Case {
        const char* name;
        bool fill;
        bool watched;
    };
    for (const Case& c :
         {Case{"closed before the reward", true, false}, Case{"no ad anywhere", false, true}}) {
        SCOPED_TRACE(c.name);
        Log::BeginCapture();
        Load("lvl2");
        TapsellClient::Current().showCompletes = c.watched;
        if (!c.fill) NoAdAnywhere();
        Lose();
        if (c.fill) {
            NoAdAnywhere();  // the video after this one does not come
            ASSERT_TRUE(ui::Press("LoseAdOfferButton"));
            Deliver();
            EXPECT_TRUE(Log::Contains("RewardVideoOffer: the video closed without a reward."));
        }
        EXPECT_FALSE(Log::Contains("RewardVideoOffer: the reward is granted."));
        EXPECT_EQ(LevelStates::Instance->state, LevelStates::State::Lose);
        EXPECT_FALSE(Shown("LoseAdOfferButton"));
        // The paid way back still works.
        ASSERT_TRUE(ui::Press("LoseRestartButton"));
        Frames(1);
        EXPECT_EQ(LevelStates::Instance->state, LevelStates::State::Playing);
    }
}

TEST_F(AdPlacementsTest, TheOfferAppearsOnceAVideoArrivesWhileThePanelIsOpen) {
    NoAdAnywhere();
    Load("lvl2");
    Lose();
    EXPECT_FALSE(Shown("LoseAdOfferButton"));
    TapsellClient::Current().fill.otherwise = AdFill::Fill;
    // Reopening the panel asks again; the button comes when the answer does.
    GameObject* panel = LevelManager::Instance->losePanel.Get();
    panel->SetActive(false);
    panel->SetActive(true);
    EXPECT_FALSE(Shown("LoseAdOfferButton"));
    Deliver();
    EXPECT_TRUE(Shown("LoseAdOfferButton"));
}

TEST_F(AdPlacementsTest, NoAdIsOfferedOrShownInTheGuidedFirstLevel) {
    Load("lvl1");
    Lose();
    EXPECT_FALSE(Shown("LoseAdOfferButton"));
    SaveKeys::kLevelsSinceInterstitial.Set(7);
    ASSERT_TRUE(AdCenter::Instance->IsInterstitialAdReady());
    // Whatever way the guided level ends, its win panel (if it keeps one) shows no interstitial.
    if (LevelInterstitial* gate = GameObject::FindObjectOfType<LevelInterstitial>(true))
        gate->LoadNextLevel();
    Frames(1);
    EXPECT_EQ(SaveKeys::kLevelsSinceInterstitial.Get(), 7) << "lvl1 neither counts nor shows";
    EXPECT_FALSE(Log::Contains("InterstitialManager: A interstitial is showed."));
}

TEST_F(AdPlacementsTest, EveryThirdLevelLeftShowsAnInterstitialAndTheNextLevelWaitsForItsClose) {
    Load("lvl2");
    WinAndGoOn();
    EXPECT_EQ(SaveKeys::kLevelsSinceInterstitial.Get(), 1);
    Deliver();
    EXPECT_EQ(Active(), "lvl3") << "no ad yet";
    WinAndGoOn();
    Deliver();
    EXPECT_EQ(Active(), "lvl4");
    EXPECT_FALSE(Log::Contains("InterstitialManager: A interstitial is showed."));

    AdNetworkQueue::Current().latencyFrames = 10;  // an ad that stays up a little longer
    WinAndGoOn();
    EXPECT_TRUE(Log::Contains("InterstitialManager: A interstitial is showed."));
    EXPECT_EQ(SaveKeys::kLevelsSinceInterstitial.Get(), 0);
    Frames(5);
    EXPECT_EQ(Active(), "lvl4") << "the ad is up";
    Frames(30);
    EXPECT_EQ(Active(), "lvl5") << "the close went on";
    EXPECT_TRUE(AdCenter::Instance->IsInterstitialAdReady()) << "the next one was asked for";
}

TEST_F(AdPlacementsTest, WithoutAReadyInterstitialTheNextLevelLoadsAtOnceAndTheCountWaits) {
    NoAdAnywhere();
    SaveKeys::kLevelsSinceInterstitial.Set(2);
    Load("lvl2");
    WinAndGoOn();
    Frames(1);
    EXPECT_EQ(Active(), "lvl3");
    EXPECT_EQ(SaveKeys::kLevelsSinceInterstitial.Get(), 3) << "the next level with an ad ready shows it";
}

TEST_F(AdPlacementsTest, AnInterstitialThatNeverClosesCannotHoldThePlayer) {
    SaveKeys::kLevelsSinceInterstitial.Set(2);
    Load("lvl2");
    // The network takes the show and says nothing more.
    AdNetworkQueue::Current().latencyFrames = 100000;
    WinAndGoOn();
    Frames(2);
    EXPECT_EQ(Active(), "lvl2");
    ASSERT_TRUE(ui::Press("NextLevelButton"));
    Frames(1);
    EXPECT_EQ(Active(), "lvl3");
}

TEST_F(AdPlacementsTest, TheDiamondPopupPaysTenDiamondsForAWatchedVideoAndNothingOtherwise) {
    Load("Start");
    const int before = ResourceManager::Instance->GetDiamond();
    ASSERT_TRUE(ui::Press("DiamondCounter"));
    Deliver();
    ASSERT_TRUE(Shown("DiamondAdOfferButton"));
    ASSERT_TRUE(ui::Press("DiamondAdOfferButton"));
    Deliver();
    EXPECT_EQ(ResourceManager::Instance->GetDiamond(), before + 10);
    EXPECT_TRUE(Shown("DiamondAdOfferButton")) << "the next video is offered";

    TapsellClient::Current().showCompletes = false;
    ASSERT_TRUE(ui::Press("DiamondAdOfferButton"));
    Deliver();
    EXPECT_EQ(ResourceManager::Instance->GetDiamond(), before + 10);
}

}  // namespace
}  // namespace marbo::game::test

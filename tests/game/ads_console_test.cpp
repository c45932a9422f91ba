// The ad test console in its scene, behind the developer setting, driven by tapping its buttons.
#include <gtest/gtest.h>

#include "engine/platform/iron_source_client.h"
#include "engine/platform/mobile_ads_client.h"
#include "engine/platform/settings.h"
#include "engine/platform/tapsell_client.h"
#include "engine/store/player_prefs.h"
#include "engine/ui/ui_test_driver.h"
#include "game/ads/ad_center.h"
#include "game/ads/ad_test_console.h"
#include "tests/support/shipped_game_test.h"

namespace marbo::game::test {
namespace {

// All three networks enabled, as a stored copy of the remote configuration gives them.
constexpr const char* kAllNetworks = R"({"gameId": 4, "store": 1, "adIdsList": [
  {"adType": 1, "enable": true, "appId": "admob-app", "rewardedVideoId": "admob-video", "interstitialVideoId": "admob-inter"},
  {"adType": 2, "enable": true, "appId": "iron-app", "rewardedVideoId": "DefaultRewardedVideo", "interstitialVideoId": "DefaultInterstitial"},
  {"adType": 3, "enable": true, "appId": "tapsell-app", "rewardedVideoId": "tapsell-video", "interstitialVideoId": "tapsell-inter"}]})";

// Runs the console in the shipped scene with the developer setting switched on. The checks read
// the log, since each button reports its outcome there.
class AdConsoleTest : public ShippedGameTest {
  protected:
    void SetUp() override {
        ShippedGameTest::SetUp();
        // Must come before the scene is loaded, because without the setting the console scene goes
        // back to the menu in its first frame.
        Settings::Set({{"developer", {{"adTestConsole", true}}}});
    }
    void TearDown() override {
        // The settings are shared by the whole process, so they are emptied here to keep the
        // developer switch from reaching later tests.
        Settings::Set(nlohmann::json::object());
        ShippedGameTest::TearDown();
    }
    // The frames let the center read its configuration and the networks give their first answers.
    // A failed assertion leaves only this helper, not the test that called it, so the test's later
    // checks still run.
    void OpenConsole() {
        ASSERT_TRUE(engine.LoadSceneNow("AdTest"));
        Frames(6);
        ASSERT_EQ(Active(), "AdTest");
    }
    /// Taps a console button and lets the networks answer.
    void Tap(const std::string& button) {
        // Takes the name without its ending: "LoadAdmobInterstitial" presses
        // "LoadAdmobInterstitialButton".
        ASSERT_TRUE(ui::Press(button + "Button")) << button;
        Frames(6);
    }
    // Gives the position of the first matching line in the current capture, or -1 if there is
    // none.
    static int IndexOf(std::string_view text) {
        const std::vector<LogLine>& lines = Log::Captured();
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].text == text) return static_cast<int>(i);
        return -1;
    }
};

TEST_F(AdConsoleTest, EachNetworkButtonLogsItsOutcome) {
    // Stored before the console opens, because the center reads its configuration in the scene's
    // first frame.
    PlayerPrefs::SetString("adsData", kAllNetworks);
    OpenConsole();
    ASSERT_EQ(AdCenter::Instance->AdCoreList().size(), 3u);
    struct Step {
        const char* button;
        const char* line;
    };
    // The steps depend on each other: a show needs the load before it, and a "False" answer needs
    // the show that used the ad up. Moving or removing one can break those after it.
    const Step steps[] = {
        {"LoadAdmobRewardVideoAd", "Test: Admob Reward Video Load Succeed."},
        {"IsAdmobRewardVideoReady", "Test: Admob Reward Video Is Ready? True"},
        {"ShowAdmobRewardVideo", "Test: Admob Reward Video Show Succeed."},
        {"IsAdmobRewardVideoReady", "Test: Admob Reward Video Is Ready? False"},
        {"LoadAdmobInterstitial", "Test: Admob Interstitial Load Succeed."},
        {"IsAdmobInterstitialReady", "Test: Admob Interstitial Is Ready? True"},
        {"ShowAdmobInterstitial", "Test: Admob Interstitial closed."},
        {"LoadIronSourceRewardVideoAd", "Test: IronSource Reward Video Load Succeed."},
        {"IsIronSourceRewardVideoReady", "Test: IronSource Reward Video Is Ready? True"},
        {"ShowIronSourceRewardVideo", "Test: IronSource Reward Video Show Succeed."},
        {"LoadIronSourceInterstitial", "Test: IronSource Interstitial Load Succeed."},
        {"IsIronSourceInterstitialReady", "Test: IronSource Interstitial Is Ready? True"},
        {"ShowIronSourceInterstitial", "Test: IronSource Interstitial closed."},
        {"IsIronSourceInterstitialReady", "Test: IronSource Interstitial Is Ready? False"},
        {"LoadTapsellRewardVideoAd", "Test: Tapsell Reward Video Load Succeed."},
        {"IsTapsellRewardVideoReady", "Test: Tapsell Reward Video Is Ready? True"},
        {"ShowTapsellRewardVideo", "Test: Tapsell Reward Video Show Succeed."},
        {"LoadTapsellInterstitial", "Test: Tapsell Interstitial Load Succeed."},
        {"IsTapsellInterstitialReady", "Test: Tapsell Interstitial Is Ready? True"},
        {"ShowTapsellInterstitial", "Test: Tapsell Interstitial closed."},
        {"IsTapsellInterstitialReady", "Test: Tapsell Interstitial Is Ready? False"},
    };
    for (const Step& s : steps) {
        // Restarted for each step, so the expected line must come from this tap and not from an
        // earlier one.
        Log::BeginCapture();
        Tap(s.button);
        EXPECT_TRUE(Log::Contains(LogLevel::Info, s.line)) << s.button << " should log " << s.line;
    }
}

TEST_F(AdConsoleTest, AWatchedVideoLogsRewardAndCloseInTheNetworksOrder) {
    PlayerPrefs::SetString("adsData", kAllNetworks);
    OpenConsole();
    // The first two networks pay the reward and then close; the third closes its ad and then reports, to
    // its global listener, that it was watched to the end.
    struct Network {
        const char* name;
        bool rewardFirst;
    };
    for (const Network& network :
         {Network{"Admob", true}, Network{"IronSource", true}, Network{"Tapsell", false}}) {
        const std::string n = network.name;
        Log::BeginCapture();
        Tap("Load" + n + "RewardVideoAd");
        Tap("Show" + n + "RewardVideo");
        const int rewarded = IndexOf("Test: " + n + " Reward Video Show Succeed.");
        // The console logs "Show Failed" when the ad closes, even after a full view, so a watched
        // video gives both lines.
        const int closed = IndexOf("Test: " + n + " Reward Video Show Failed.");
        // Both lines must be found before they are compared: a missing reward has index -1 and
        // would pass for one that came first.
        ASSERT_GE(rewarded, 0) << n;
        ASSERT_GE(closed, 0) << n;
        // For Tapsell the close comes first, so the comparison is false and matches `rewardFirst`.
        EXPECT_EQ(rewarded < closed, network.rewardFirst) << n;
    }
}

TEST_F(AdConsoleTest, LoadsWithoutAnAdLogTheirFailure) {
    PlayerPrefs::SetString("adsData", kAllNetworks);
    // The answers are set before the scene opens, since IronSource answers a load from the
    // availability it already knows and could otherwise have an ad ready.
    MobileAdsClient::Current().fill.otherwise = AdFill::NoFill;
    IronSourceClient::Current().videoFill.otherwise = AdFill::NoFill;
    IronSourceClient::Current().interstitialFill.otherwise = AdFill::NoFill;
    TapsellClient::Current().fill.otherwise = AdFill::NoNetwork;
    OpenConsole();
    for (const char* network : {"Admob", "IronSource", "Tapsell"}) {
        const std::string n = network;
        Tap("Load" + n + "RewardVideoAd");
        Tap("Load" + n + "Interstitial");
        // The network's name is part of each line, so one capture can serve all three without a
        // line being matched for the wrong network.
        EXPECT_TRUE(Log::Contains("Test: " + n + " Reward Video Load Failed.")) << n;
        EXPECT_TRUE(Log::Contains("Test: " + n + " Interstitial Load Failed.")) << n;
    }
}

TEST_F(AdConsoleTest, ManagerButtonsGoThroughTheCenter) {
    OpenConsole();  // the shipped configuration: Tapsell, then Admob
    // A video is ready though no load button was tapped: opening the scene has already brought one
    // in.
    Tap("IsRewardVideoAdReady");
    EXPECT_TRUE(Log::Contains("RewardVideoManager: A reward video is ready."));
    EXPECT_TRUE(Log::Contains("Test: True"));
    Tap("ShowRewardVideoAd");
    EXPECT_TRUE(Log::Contains("RewardVideoManager: A reward video is showed."));
    // Starts afresh so that the "loaded" line checked below can only come from the load button.
    Log::BeginCapture();
    // The show above used up the ad, so the same button now answers False until the next load.
    Tap("IsRewardVideoAdReady");
    EXPECT_TRUE(Log::Contains("Test: False"));
    Tap("LoadRewardVideoAd");
    EXPECT_TRUE(Log::Contains("RewardVideoManager: A video is loaded."));

    Tap("LoadInterstitialAd");
    EXPECT_TRUE(Log::Contains("InterstitialManager: An interstitial is loaded."));
    Tap("IsInterstitialAdReady");
    EXPECT_TRUE(Log::Contains("InterstitialManager: An interstitial is ready."));
    Tap("ShowInterstitial");
    EXPECT_TRUE(Log::Contains("InterstitialManager: A interstitial is showed."));
}

TEST_F(AdConsoleTest, BeforeTheCenterHasItsAdaptersManagerButtonsReportNone) {
    // The scene is loaded without OpenConsole, whose frames would let the center set up its
    // adapters and end the state under test.
    ASSERT_TRUE(engine.LoadSceneNow("AdTest"));
    game::Test* console = GameObject::FindObjectOfType<game::Test>();
    ASSERT_NE(console, nullptr);
    ASSERT_TRUE(AdCenter::Instance->AdCoreList().empty()) << "the configuration is read in the first frame";
    // The console's methods are called directly because Tap runs frames after each press.
    console->LoadRewardVideoAd();
    console->IsInterstitialAdReady();
    console->ShowRewardVideoAd();
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "RewardVideoManager: No AdCore initialized."));
    // This line and the "False" after it both come from the single interstitial query: the manager
    // logs that none is ready, then the console logs the result.
    EXPECT_TRUE(Log::Contains("InterstitialManager: No interstitial is ready."));
    EXPECT_TRUE(Log::Contains("Test: False"));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "RewardVideoManager: A reward video failed to show."));
}

TEST_F(AdConsoleTest, OnlyTheDeveloperSettingOpensTheConsole) {
    // On: the settings page has the way in.
    ASSERT_TRUE(engine.LoadSceneNow("Start"));
    Frames(3);
    ASSERT_TRUE(ui::Press("SettingsButton"));
    ASSERT_TRUE(ui::Press("AdTestButton"));
    // One frame is enough for the scene change that the button asks for.
    Frames(1);
    EXPECT_EQ(Active(), "AdTest");
    // Pressed by its full name, as this button lacks the ending that Tap adds.
    ASSERT_TRUE(ui::Press("ConsoleBack"));
    Frames(1);
    EXPECT_EQ(Active(), "Start");

    // Off: no button, and the scene opened by name goes back to the menu before any button works.
    Settings::Set(nlohmann::json::object());
    // The menu is loaded again so that the settings page is built with the switch off.
    ASSERT_TRUE(engine.LoadSceneNow("Start"));
    Frames(3);
    ASSERT_TRUE(ui::Press("SettingsButton"));
    EXPECT_EQ(GameObject::Find("AdTestButton"), nullptr);
    ASSERT_TRUE(engine.LoadSceneNow("AdTest"));
    // Checked before a frame has run: the scene is loaded, but its buttons must already be absent.
    // The next frame then leads back to the menu.
    EXPECT_EQ(GameObject::Find("LoadAdmobRewardVideoAdButton"), nullptr);
    Frames(1);
    EXPECT_EQ(Active(), "Start");
}

}  // namespace
}  // namespace marbo::game::test

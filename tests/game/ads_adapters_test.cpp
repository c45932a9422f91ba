/*
 * Drives the Admob, IronSource and Tapsell adapters against scripted network clients and checks
 * their callbacks, ready flags and log lines. A test first sets what the client will answer, then
 * configures the adapters, asks for a load or a show, and runs frames so that queued events reach
 * the adapter. Checks placed before those frames prove that an answer came within the call itself.
 * Only the first test works through the center; the others call an adapter directly, so no manager
 * stands between the request and its callbacks.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/platform/iron_source_client.h"
#include "engine/platform/mobile_ads_client.h"
#include "engine/platform/tapsell_client.h"
#include "game/ads/ad_center.h"
#include "game/ads/google_ad_core.h"
#include "game/ads/iron_source_ad_core.h"
#include "game/ads/tapsell_ad_core.h"
#include "tests/support/game_test.h"

namespace marbo::game::test {
namespace {

// The three adapters over the stand-in networks, whose events arrive frames later on the main thread.
class AdAdaptersTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        object = GameObject::Create("AdCenter");
        center = object->AddComponent<AdCenter>();
        center->rewardVideoManager = object->AddComponent<RewardVideoManager>();
        center->interstitialManager = object->AddComponent<InterstitialManager>();
        google = object->AddComponent<GoogleAdCore>();
        iron = object->AddComponent<IronSourceAdCore>();
        tapsell = object->AddComponent<TapsellAdCore>();
    }
    /// Initializes the adapters for the networks in `order`, each with both ad kinds.
    void Configure(std::vector<AdType> order) {
        AdsData d;
        // Both unit ids are filled in because the center lists a network for an ad kind only when
        // that kind has an id.
        for (AdType t : order) d.adIdsList.push_back(AdIds{t, true, "app-key", "video-unit", "", "inter-unit", ""});
        center->InitializeAdCores(d, object->GetComponents<AdCore>());
    }
    /// Frames enough for every queued network event to arrive.
    void Deliver() { Frames(4); }
    // Counts exact matches of the whole line, so a test can tell one occurrence from a repeated
    // one.
    static int Count(std::string_view text) {
        int n = 0;
        for (const LogLine& l : Log::Captured()) n += l.text == text;
        return n;
    }
    // Tallies the answers of one or more loads. The callbacks hold a pointer to this object, so it
    // must outlive the frames in which they may still arrive.
    struct Outcome {
        int succeeded = 0, failed = 0;
        AdCore::Action ok() { return [this] { ++succeeded; }; }
        AdCore::Action fail() { return [this] { ++failed; }; }
    };

    Engine engine;
    GameObject* object = nullptr;
    AdCenter* center = nullptr;
    GoogleAdCore* google = nullptr;
    IronSourceAdCore* iron = nullptr;
    TapsellAdCore* tapsell = nullptr;
};

TEST_F(AdAdaptersTest, CenterFallsThroughNoFillAndUnavailableNetworksToTheOneWithAnAd) {
    MobileAdsClient::Current().fill.otherwise = AdFill::NoFill;
    IronSourceClient::Current().videoFill.otherwise = AdFill::NoFill;
    // The order given here is the order in which the manager tries the networks, so Tapsell is
    // reached only after the other two have refused.
    Configure({AdType::Admob, AdType::IronSource, AdType::Tapsell});
    Deliver();
    center->LoadRewardVideoAd();
    EXPECT_EQ(TapsellClient::Current().requests, 0) << "the first network answers later";
    // This one delivery covers the whole chain: Admob's refusal arrives, IronSource refuses within
    // the same call, Tapsell is asked, and its ad arrives.
    Deliver();
    EXPECT_TRUE(Log::Contains(LogLevel::Error,
                              "GoogleAdCore(RewardVideo): HandleRewardBasedVideoFailedToLoad event received with message: No fill"));
    EXPECT_EQ(TapsellClient::Current().requests, 1);
    EXPECT_TRUE(Log::Contains("TapsellAdCore(RewardVideo):  Reward Video Ad Is Available"));
    EXPECT_EQ(Count("RewardVideoManager: A video is loaded."), 1);

    int rewarded = 0, closed = 0;
    ASSERT_TRUE(center->IsRewardVideoAdReady());
    center->ShowRewardVideoAd([&] { ++rewarded; }, [&] { ++closed; });
    Deliver();
    EXPECT_EQ(rewarded, 1);
    EXPECT_EQ(closed, 1);
    // Showing uses the ad up, so the flag must drop and a new load is needed before the next show.
    EXPECT_FALSE(tapsell->isRewardVideoAdReady);
}

TEST_F(AdAdaptersTest, IronSourceRewardVideoLoadAnswersInTheSameCall) {
    IronSourceClient::Current().videoFill.otherwise = AdFill::NoFill;
    Configure({AdType::IronSource, AdType::Tapsell});
    // No frames run between this call and the check on Tapsell's requests, so the count of 1
    // proves that IronSource refused without waiting for an event.
    center->LoadRewardVideoAd();
    EXPECT_TRUE(Log::Contains("IronSourceAdCore(RewardVideo): Is RewardVideo Ad Ready? False"));
    EXPECT_EQ(TapsellClient::Current().requests, 1) << "the manager moved on at once";

    Outcome o;
    // The fill is changed before the expiry, so the availability that arrives with the next frames
    // is true. The adapter answers a load from that last known state.
    IronSourceClient::Current().videoFill.otherwise = AdFill::Fill;
    IronSourceClient::Current().ExpireRewardedVideo();
    Deliver();
    EXPECT_TRUE(Log::Contains("IronSourceAdCore(RewardVideo): Rewarded Video is True"));
    iron->LoadRewardVideoAd(o.ok(), o.fail());
    EXPECT_EQ(o.succeeded, 1);
    EXPECT_EQ(o.failed, 0);
}

TEST_F(AdAdaptersTest, IronSourceShowFailuresLogTheCodesTextAndCallNothing) {
    Configure({AdType::IronSource});
    Deliver();
    // A null line stands for a code the adapter has no text for: code 520 must log two errors, its
    // text and the general line, while 777 logs the general line alone.
    struct Case {
        int code;
        const char* line;
    };
    for (const Case& c : {Case{520, "IronSourceAdCore(RewardVideo): No internet connection"},
                          Case{509, "IronSourceAdCore(RewardVideo): No ads to show"},
                          Case{526, "IronSourceAdCore(RewardVideo): Placement has reached its limit as defined per pace"},
                          Case{777, nullptr}}) {
        // The capture restarts for each code, as the errors counted below would otherwise include
        // those of the earlier codes.
        Log::BeginCapture();
        // Both callbacks raise the same counter, so a call to either one breaks the expected zero.
        int calls = 0;
        IronSourceClient::Current().nextShowErrorCode = c.code;
        iron->ShowRewardVideoAd([&] { ++calls; }, [&] { ++calls; });
        Deliver();
        int errors = 0;
        for (const LogLine& l : Log::Captured()) errors += l.level == LogLevel::Error;
        EXPECT_EQ(errors, c.line ? 2 : 1) << c.code;
        if (c.line) {
            EXPECT_TRUE(Log::Contains(LogLevel::Error, c.line)) << c.code;
        }
        EXPECT_TRUE(Log::Contains(LogLevel::Error, "IronSourceAdCore(RewardVideo):On Show Failed"));
        EXPECT_EQ(calls, 0) << c.code;
    }
}

TEST_F(AdAdaptersTest, IronSourceInterstitialLoadsOnRequestAndReportsFailuresAsErrors) {
    // Queued answers are used up one per request: the first load meets NoNetwork, the second gets
    // an ad. The third load finds that ad still ready and makes no request, which is why the
    // client counts 2 loads for 3 calls.
    IronSourceClient::Current().interstitialFill.next = {AdFill::NoNetwork, AdFill::Fill};
    Configure({AdType::IronSource});
    Outcome o;
    iron->LoadInterstitialAd(o.ok(), o.fail());
    Deliver();
    EXPECT_EQ(o.failed, 1);
    EXPECT_TRUE(Log::Contains(LogLevel::Error,
                              "IronSourceAdCore(Interstitial): InterstitialAdLoadFailedEvent > No internet connection"));
    iron->LoadInterstitialAd(o.ok(), o.fail());
    Deliver();
    EXPECT_EQ(o.succeeded, 1);
    iron->LoadInterstitialAd(o.ok(), o.fail());
    EXPECT_EQ(o.succeeded, 2) << "already ready: at once";
    EXPECT_EQ(IronSourceClient::Current().interstitialLoads, 2);
}

TEST_F(AdAdaptersTest, AdmobInterstitialGetsANewObjectAfterEachClose) {
    Configure({AdType::Admob});
    // Declared outside the loop so that it adds up over the rounds: 1 after the first close, 2
    // after the second. A close reported twice, or to the earlier callback as well, would break
    // the match with the round number.
    int closed = 0;
    for (int round = 1; round <= 2; ++round) {
        Outcome o;
        google->LoadInterstitialAd(o.ok(), o.fail());
        Deliver();
        ASSERT_EQ(o.succeeded, 1);
        ASSERT_TRUE(google->IsInterstitialAdReady());
        google->ShowInterstitialAd([&] { ++closed; });
        Deliver();
        EXPECT_EQ(closed, round);
    }
    // Two rounds must give two objects, both in the adapter's log and in the client's own count;
    // reusing the closed one would leave the counts at 1.
    EXPECT_EQ(Count("GoogleAdCore(Interstitial): A New InterstitialAd Instantiated"), 2);
    EXPECT_EQ(MobileAdsClient::Current().interstitialsCreated, 2);
    EXPECT_EQ(MobileAdsClient::Current().lastRequest.testDevices, google->testDeviceIds);
}

TEST_F(AdAdaptersTest, AdmobRewardVideoAlreadyLoadedSucceedsAtOnceAndRewardsOnlyWhenWatched) {
    Configure({AdType::Admob});
    Outcome o;
    google->LoadRewardVideoAd(o.ok(), o.fail());
    Deliver();
    // The second load is checked without running frames: its success must come at once, and the
    // client must still have seen only 1 request.
    google->LoadRewardVideoAd(o.ok(), o.fail());
    EXPECT_EQ(o.succeeded, 2);
    EXPECT_EQ(MobileAdsClient::Current().loadRequests, 1);
    EXPECT_TRUE(Log::Contains("GoogleAdCore(RewardVideo): There is been already a reward video ad is loaded."));

    int rewarded = 0, closed = 0;
    // The ad is closed before its end, so the close callback runs but no reward is paid.
    MobileAdsClient::Current().showCompletes = false;
    google->ShowRewardVideoAd([&] { ++rewarded; }, [&] { ++closed; });
    Deliver();
    EXPECT_EQ(rewarded, 0);
    EXPECT_EQ(closed, 1);
}

TEST_F(AdAdaptersTest, TapsellReadyAdSucceedsWithoutARequestAndAnExpiredOneNeedsANewRequest) {
    Configure({AdType::Tapsell});
    Outcome o;
    tapsell->LoadRewardVideoAd(o.ok(), o.fail());
    Deliver();
    tapsell->LoadRewardVideoAd(o.ok(), o.fail());
    EXPECT_EQ(o.succeeded, 2);
    EXPECT_EQ(TapsellClient::Current().requests, 1);
    EXPECT_TRUE(Log::Contains("Tapsell(RewardVideo): There is been already a reward video ad is loaded."));

    TapsellClient::Current().ExpireAds();
    Deliver();
    EXPECT_TRUE(Log::Contains("TapsellAdCore(RewardVideo): Expiring"));
    EXPECT_FALSE(tapsell->IsRewardVideoAdReady());
    // The sum is still the 2 successes of the loads above, so neither callback of an earlier load
    // was kept and called again by the expiry.
    EXPECT_EQ(o.succeeded + o.failed, 2) << "expiry calls no callback";
    tapsell->LoadRewardVideoAd(o.ok(), o.fail());
    // The client counts a request when it is made, so no frames are needed here.
    EXPECT_EQ(TapsellClient::Current().requests, 2);
}

TEST_F(AdAdaptersTest, TapsellFailedRequestsEndInTheFailureCallback) {
    TapsellClient::Current().fill.next = {AdFill::NoFill, AdFill::NoNetwork, AdFill::Fail};
    Configure({AdType::Tapsell});
    Outcome o;
    // All three requests are made before any answer arrives, so each must keep its own failure
    // callback. The queued fills then end them in order as no ad, no network and a server error.
    for (int i = 0; i < 3; ++i) tapsell->LoadInterstitialAd(o.ok(), o.fail());
    Deliver();
    EXPECT_EQ(o.failed, 3);
    EXPECT_EQ(o.succeeded, 0);
    EXPECT_TRUE(Log::Contains("TapsellAdCore(Interstitial): No Interstitial Ad Available"));
    EXPECT_TRUE(Log::Contains("TapsellAdCore(Interstitial): No Network"));
    EXPECT_TRUE(Log::Contains("TapsellAdCore(Interstitial): Server error"));
    EXPECT_FALSE(tapsell->isInterstitialAdReady);
}

}  // namespace
}  // namespace marbo::game::test

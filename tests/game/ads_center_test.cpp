/*
 * Checks how the center picks adapters from its configuration and how the two managers load and
 * show through them. The adapters are scripted fakes on the same object as the center, so a test
 * decides whether a load succeeds, when it answers and which adapter is ready. Loads walk the
 * adapters in configuration order, each failure leading to the next one. Shows go to the first
 * adapter that is ready. Results are read from the fakes' counters, the managers' loading flags
 * and the captured log.
 */
#include <gtest/gtest.h>

#include <deque>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/ads/ad_center.h"
#include "tests/support/game_test.h"

namespace marbo::game::test {
namespace {

// An adapter whose loads end as scripted: now or when the test says, successfully or not.
class ScriptedAdCore : public AdCore {
    MARBO_COMPONENT(ScriptedAdCore)
  public:
    game::AdType type = game::AdType::Admob;
    bool loadSucceeds = false;
    // When set, a load stays in `pending` until the test calls Answer; otherwise it is answered
    // before the load call returns.
    bool answerLater = false;
    bool ready = false;
    int initialized = 0, loads = 0, shows = 0;
    std::deque<std::pair<Action, Action>> pending;

    game::AdType AdType() const override { return type; }
    void Initialize(const AdIds&) override { ++initialized; }
    void LoadRewardVideoAd(Action ok, Action failed) override { Load(std::move(ok), std::move(failed)); }
    void LoadInterstitialAd(Action ok, Action failed) override { Load(std::move(ok), std::move(failed)); }
    bool IsRewardVideoAdReady() override { return ready; }
    bool IsInterstitialAdReady() override { return ready; }
    // Reward and close both run inside the call, and `ready` is neither checked nor cleared, so an
    // adapter stays ready after a show unless the test changes it.
    void ShowRewardVideoAd(Action rewarded, Action closed) override {
        ++shows;
        if (rewarded) rewarded();
        if (closed) closed();
    }
    void ShowInterstitialAd(Action closed) override {
        ++shows;
        if (closed) closed();
    }
    void Answer() {
        // At least one load must be pending. The callbacks are copied out and removed first,
        // because calling them may start another load on this same adapter and change the queue.
        auto [ok, failed] = pending.front();
        pending.pop_front();
        // Success is decided now and not when the load was requested, so a test may set the flag
        // in between.
        if (loadSucceeds) ok(); else failed();
    }
    static void Describe(TypeBuilder<ScriptedAdCore>&) {}

  private:
    void Load(Action ok, Action failed) {
        ++loads;
        // Immediate answers pass through the queue too. Answer takes the oldest entry, so
        // switching `answerLater` off while loads are pending would answer an earlier load in
        // place of the new one.
        pending.emplace_back(std::move(ok), std::move(failed));
        if (!answerLater) Answer();
    }
};
MARBO_DEFINE_TYPE(ScriptedAdCore)

AdIds Entry(AdType type, bool enable, const char* reward, const char* interstitial) {
    // An empty reward or interstitial id keeps the entry out of the center's list for that kind.
    return AdIds{type, enable, "app", reward, "", interstitial, ""};
}

class AdCenterTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        object = GameObject::Create("AdCenter");
        center = object->AddComponent<AdCenter>();
        center->rewardVideoManager = video = object->AddComponent<RewardVideoManager>();
        center->interstitialManager = inter = object->AddComponent<InterstitialManager>();
        // The instance must be set as soon as the component is added, before any frame has run.
        ASSERT_EQ(AdCenter::Instance, center);
    }
    ScriptedAdCore* Core(AdType type) {
        // The adapter goes on the center's own object, where the center looks for adapters when it
        // starts by itself.
        ScriptedAdCore* c = object->AddComponent<ScriptedAdCore>();
        c->type = type;
        return c;
    }
    /// Three adapters, all serving both kinds, in the order Admob, IronSource, Tapsell.
    std::vector<ScriptedAdCore*> ThreeCores() {
        // Elements of a braced list are evaluated from left to right, so the components are also
        // added in this order.
        std::vector<ScriptedAdCore*> cores{Core(AdType::Admob), Core(AdType::IronSource), Core(AdType::Tapsell)};
        AdsData d;
        for (ScriptedAdCore* c : cores) d.adIdsList.push_back(Entry(c->type, true, "r", "i"));
        center->InitializeAdCores(d, {cores.begin(), cores.end()});
        return cores;
    }
    static int Count(std::string_view text) {
        int n = 0;
        for (const LogLine& l : Log::Captured()) n += l.text == text;
        return n;
    }

    Engine engine;
    GameObject* object = nullptr;
    AdCenter* center = nullptr;
    RewardVideoManager* video = nullptr;
    InterstitialManager* inter = nullptr;
};

TEST_F(AdCenterTest, EnabledEntriesInitializeTheirNetworkInOrderAndListTheKindsWithIds) {
    ScriptedAdCore* admob = Core(AdType::Admob);
    ScriptedAdCore* tapsell = Core(AdType::Tapsell);
    AdsData d;
    // Of these five entries, IronSource is dropped for want of an adapter and the first Admob one
    // because it is disabled. Tapsell has only an interstitial id, the next Admob entry only a
    // reward id, and the last has both. That leaves Tapsell, Admob, Admob.
    d.adIdsList = {Entry(AdType::Tapsell, true, "", "zone-i"), Entry(AdType::IronSource, true, "r", "i"),
                   Entry(AdType::Admob, false, "r", "i"), Entry(AdType::Admob, true, "r", ""),
                   Entry(AdType::Admob, true, "r", "i")};
    bool fired = false;
    center->onInitializeFinished.AddListener([&] { fired = true; });
    center->InitializeAdCores(d, {admob, tapsell});

    EXPECT_EQ(center->AdCoreList(), (std::vector<AdCore*>{tapsell, admob, admob}));
    EXPECT_EQ(center->InterstitialAdCoreList(), (std::vector<AdCore*>{tapsell, admob}));
    EXPECT_EQ(center->RewardVideoAdCoreList(), (std::vector<AdCore*>{admob, admob}));
    // Each enabled entry initializes its adapter, so the two remaining Admob entries do so twice
    // on the same component.
    EXPECT_EQ(admob->initialized, 2);
    EXPECT_EQ(tapsell->initialized, 1);
    EXPECT_TRUE(fired);
    EXPECT_TRUE(Log::Contains(LogLevel::Info, "AdCenter: Initialize Finished."));
}

TEST_F(AdCenterTest, StartInitializesAdaptersOnItsObjectWithTheAuthoredConfiguration) {
    ScriptedAdCore* iron = Core(AdType::IronSource);
    auto data = std::make_shared<AdsData>();
    data->adIdsList = {Entry(AdType::IronSource, true, "r", "i")};
    // Only the raw pointer is handed over; `data` keeps the configuration alive while the frames
    // below read it.
    center->adsData = data.get();
    Frames(2);
    EXPECT_EQ(iron->initialized, 1);
    EXPECT_EQ(center->RewardVideoAdCoreList(), std::vector<AdCore*>{iron});
}

TEST_F(AdCenterTest, ASecondCenterRemovesItselfAndTheFirstStays) {
    GameObject* copy = GameObject::Create("AdCenter");
    copy->AddComponent<AdCenter>();
    // The copy is gone only after a frame, so the count of centers is taken after this.
    Frames(1);
    EXPECT_EQ(AdCenter::Instance, center);
    EXPECT_EQ(GameObject::FindObjectsOfType<AdCenter>().size(), 1u);
}

TEST_F(AdCenterTest, LoadingTriesAdaptersInOrderUntilOneSucceeds) {
    std::vector<ScriptedAdCore*> cores = ThreeCores();
    // The first two fail at once and the third succeeds, all inside the one load call below, so
    // each adapter sees exactly 1 load.
    cores[2]->loadSucceeds = true;
    center->LoadRewardVideoAd();
    EXPECT_EQ(Count("RewardVideoManager: A video is loaded."), 1);
    EXPECT_EQ(Count("RewardVideoManager: LoadNewRewardVideoAd completed but loading new video failed."), 0);
    EXPECT_FALSE(video->isLoadingVideo);
    for (ScriptedAdCore* c : cores) EXPECT_EQ(c->loads, 1);

    // Now the whole list fails. The capture was not restarted, so the failure line goes from the 0
    // checked above to 1.
    cores[2]->loadSucceeds = false;
    center->LoadRewardVideoAd();
    EXPECT_EQ(Count("RewardVideoManager: LoadNewRewardVideoAd completed but loading new video failed."), 1);
    EXPECT_FALSE(video->isLoadingVideo);

    center->LoadInterstitialAd();
    EXPECT_EQ(Count("InterstitialManager: LoadNewInterstitialAd completed but loading new interstitial failed."), 1);
    EXPECT_FALSE(inter->isLoadingInterstitial);
}

TEST_F(AdCenterTest, ALoadUnderWayRefusesTheNextUntilItsLastAdapterAnswers) {
    std::vector<ScriptedAdCore*> cores = ThreeCores();
    // With `loadSucceeds` left false, every answer given below is a failure that passes the load
    // on to the next adapter.
    for (ScriptedAdCore* c : cores) c->answerLater = true;
    center->LoadRewardVideoAd();
    // Refused by the manager itself: no adapter sees a second load, and the one under way goes on.
    center->LoadRewardVideoAd();
    EXPECT_TRUE(Log::Contains("RewardVideoManager: A previous reward video is already loading."));
    EXPECT_EQ(cores[0]->loads, 1);
    EXPECT_EQ(cores[1]->loads, 0);

    // The order matters: the second adapter has nothing to answer until the first one's failure
    // has brought the load to it. The flag drops only with the third answer, when no adapter is
    // left to try.
    cores[0]->Answer();
    cores[1]->Answer();
    EXPECT_TRUE(video->isLoadingVideo);
    cores[2]->Answer();
    EXPECT_FALSE(video->isLoadingVideo);
    center->LoadRewardVideoAd();
    EXPECT_EQ(cores[0]->loads, 2);
}

TEST_F(AdCenterTest, ShowUsesTheFirstReadyAdapterAndLogsTheReportBeforeTheShownLine) {
    std::vector<ScriptedAdCore*> cores = ThreeCores();
    // Two adapters are ready, so that the test can tell taking the first ready one from taking the
    // last.
    cores[1]->ready = cores[2]->ready = true;
    int rewarded = 0, closed = 0;
    EXPECT_TRUE(center->IsRewardVideoAdReady());
    center->ShowRewardVideoAd([&] { ++rewarded; }, [&] { ++closed; });
    EXPECT_EQ(cores[0]->shows + cores[2]->shows, 0);
    EXPECT_EQ(cores[1]->shows, 1);
    EXPECT_EQ(rewarded + closed, 2);

    // The texts are copied into a list because the check is about the order of two lines and not
    // just their presence.
    std::vector<std::string> lines;
    for (const LogLine& l : Log::Captured()) lines.push_back(l.text);
    auto report = std::find(lines.begin(), lines.end(), "RewardVideoManager: There is no report platform.");
    auto shown = std::find(lines.begin(), lines.end(), "RewardVideoManager: A reward video is showed.");
    ASSERT_NE(report, lines.end());
    EXPECT_LT(report, shown);
    EXPECT_TRUE(Log::Contains("RewardVideoManager: A reward video is ready."));
}

TEST_F(AdCenterTest, NothingReadyOrNoAdaptersShowsNothingAndCallsNoCallback) {
    int calls = 0;
    // No adapters have been configured yet, so the managers' lists are empty and each call must
    // end in a log line. A failed video show is logged as an error, a failed interstitial as
    // information.
    center->ShowRewardVideoAd([&] { ++calls; }, [&] { ++calls; });
    center->ShowIntersititalAd([&] { ++calls; });
    center->LoadRewardVideoAd();
    center->LoadInterstitialAd();
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "RewardVideoManager: A reward video failed to show."));
    EXPECT_TRUE(Log::Contains(LogLevel::Info, "InterstitialManager: An intersitital failed to show."));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "RewardVideoManager: No AdCore initialized."));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "InterstitialManager: No AdCore initialized."));
    EXPECT_FALSE(video->isLoadingVideo);

    // The same calls are tried with adapters present but none ready; `calls` is not reset, so it
    // covers both halves.
    ThreeCores();
    EXPECT_FALSE(center->IsInterstitialAdReady());
    center->ShowRewardVideoAd([&] { ++calls; }, [&] { ++calls; });
    EXPECT_TRUE(Log::Contains("InterstitialManager: No interstitial is ready."));
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace marbo::game::test

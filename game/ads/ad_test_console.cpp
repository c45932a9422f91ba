/*
 * Runs ad operations by hand and logs what comes of them. The general operations go through the
 * live center's managers, while the per-network ones find an adapter and call it directly with
 * callbacks that only write log lines. Awake must have built those callbacks before a network
 * operation is used. A missing center or adapter ends the operation with a warning instead of a
 * crash.
 */
#include "game/ads/ad_test_console.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/ads/ad_center.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(Test)

namespace {

// The returned action owns its text, so it stays valid after the string it was built from has
// gone.
AdCore::Action LogLine(std::string text) {
    return [text = std::move(text)] { Log::Info(text); };
}

const char* TrueFalse(bool b) {
    return b ? "True" : "False";
}

/// The live field's adapter, or else the one of that network on the live center's object.
template <class T>
AdCore* LiveOrCenters(const Handle<T>& field) {
    // The field wins while its object lives. Without it the center's object is searched, and
    // without a center the result is nullptr, which callers must pass through Missing before use.
    if (T* core = field.Get()) return core;
    if (!AdCenter::Instance) return nullptr;
    return AdCenter::Instance->gameObject().template GetComponent<T>();
}

}  // namespace

void Test::Describe(TypeBuilder<Test>& t) {
    t.Field("admobAdCore", &Test::admobAdCore)
        .Field("ironSourceAdCore", &Test::ironSourceAdCore)
        .Field("tapsellAdCore", &Test::tapsellAdCore);
    // The registered names are plain strings, so renaming a method in C++ does not rename it here;
    // both have to be changed together.
    t.Method("LoadInterstitialAd", &Test::LoadInterstitialAd)
        .Method("IsInterstitialAdReady", &Test::IsInterstitialAdReady)
        .Method("ShowInterstitial", &Test::ShowInterstitial)
        .Method("LoadRewardVideoAd", &Test::LoadRewardVideoAd)
        .Method("IsRewardVideoAdReady", &Test::IsRewardVideoAdReady)
        .Method("ShowRewardVideoAd", &Test::ShowRewardVideoAd)
        .Method("LoadAdmobRewardVideoAd", &Test::LoadAdmobRewardVideoAd)
        .Method("IsAdmobRewardVideoReady", &Test::IsAdmobRewardVideoReady)
        .Method("ShowAdmobRewardVideo", &Test::ShowAdmobRewardVideo)
        .Method("LoadAdmobInterstitial", &Test::LoadAdmobInterstitial)
        .Method("IsAdmobInterstitialReady", &Test::IsAdmobInterstitialReady)
        .Method("ShowAdmobInterstitial", &Test::ShowAdmobInterstitial)
        .Method("LoadIronSourceRewardVideoAd", &Test::LoadIronSourceRewardVideoAd)
        .Method("IsIronSourceRewardVideoReady", &Test::IsIronSourceRewardVideoReady)
        .Method("ShowIronSourceRewardVideo", &Test::ShowIronSourceRewardVideo)
        .Method("LoadIronSourceInterstitial", &Test::LoadIronSourceInterstitial)
        .Method("IsIronSourceInterstitialReady", &Test::IsIronSourceInterstitialReady)
        .Method("ShowIronSourceInterstitial", &Test::ShowIronSourceInterstitial)
        .Method("LoadTapsellRewardVideoAd", &Test::LoadTapsellRewardVideoAd)
        .Method("IsTapsellRewardVideoReady", &Test::IsTapsellRewardVideoReady)
        .Method("ShowTapsellRewardVideo", &Test::ShowTapsellRewardVideo)
        .Method("LoadTapsellInterstitial", &Test::LoadTapsellInterstitial)
        .Method("IsTapsellInterstitialReady", &Test::IsTapsellInterstitialReady)
        .Method("ShowTapsellInterstitial", &Test::ShowTapsellInterstitial);
}

// Builds one network's set of log actions from its display name. For "Admob", the successful video
// load logs "Test: Admob Reward Video Load Succeed."; the trailing space in each prefix separates
// it from the outcome.
Test::Callbacks Test::MakeCallbacks(const std::string& network) {
    const std::string video = "Test: " + network + " Reward Video ";
    const std::string inter = "Test: " + network + " Interstitial ";
    Callbacks c;
    c.network = network;
    c.videoLoadSucceed = LogLine(video + "Load Succeed.");
    c.videoLoadFailed = LogLine(video + "Load Failed.");
    c.videoRewarded = LogLine(video + "Show Succeed.");
    c.videoClosed = LogLine(video + "Show Failed.");
    c.interstitialLoadSucceed = LogLine(inter + "Load Succeed.");
    c.interstitialLoadFailed = LogLine(inter + "Load Failed.");
    c.interstitialClosed = LogLine(inter + "closed.");
    return c;
}

// Until this has run, the network names are empty and the stored actions hold no function.
void Test::Awake() {
    m_admob = MakeCallbacks("Admob");
    m_ironSource = MakeCallbacks("IronSource");
    m_tapsell = MakeCallbacks("Tapsell");
}

// The adapter is looked up again on each press rather than cached, so a center that appears or
// goes away between presses is taken into account.
AdCore* Test::Admob() {
    return LiveOrCenters(admobAdCore);
}
AdCore* Test::IronSource() {
    return LiveOrCenters(ironSourceAdCore);
}
AdCore* Test::Tapsell() {
    return LiveOrCenters(tapsellAdCore);
}

namespace {

// Returns nullptr in two cases: with a warning when there is no center, and without one when the
// center has no live interstitial manager. Callers treat both as nothing to do.
InterstitialManager* Interstitials() {
    if (!AdCenter::Instance) {
        Log::Warning("Test: there is no ad center.");
        return nullptr;
    }
    return AdCenter::Instance->interstitialManager.Get();
}

RewardVideoManager* RewardVideos() {
    if (!AdCenter::Instance) {
        Log::Warning("Test: there is no ad center.");
        return nullptr;
    }
    return AdCenter::Instance->rewardVideoManager.Get();
}

// Tests and reports in one step: true means the warning has been written and the caller should
// just stop.
bool Missing(AdCore* core, const std::string& network) {
    if (core) return false;
    Log::Warning("Test: there is no " + network + " adapter.");
    return true;
}

}  // namespace

void Test::LoadInterstitialAd() {
    if (InterstitialManager* m = Interstitials()) m->LoadInterstitialAd();
}

// The answer goes to the log only, since the operation returns nothing.
void Test::IsInterstitialAdReady() {
    if (InterstitialManager* m = Interstitials())
        Log::Info(std::string("Test: ") + TrueFalse(m->IsInterstitialAdReady()));
}

void Test::ShowInterstitial() {
    // Passes an empty action, so the closing of the ad is not logged by this console.
    if (InterstitialManager* m = Interstitials()) m->ShowInterstitialAd(nullptr);
}

void Test::LoadRewardVideoAd() {
    if (RewardVideoManager* m = RewardVideos()) m->LoadRewardVideoAd();
}

void Test::IsRewardVideoAdReady() {
    if (RewardVideoManager* m = RewardVideos())
        Log::Info(std::string("Test: ") + TrueFalse(m->IsRewardVideoAdReady()));
}

void Test::ShowRewardVideoAd() {
    if (RewardVideoManager* m = RewardVideos()) m->ShowRewardVideoAd(nullptr, nullptr);
}

// The adapter takes its actions by value, so each press hands over copies and the stored set can
// be used again.
void Test::LoadVideo(AdCore* core, const Callbacks& c) {
    if (!Missing(core, c.network)) core->LoadRewardVideoAd(c.videoLoadSucceed, c.videoLoadFailed);
}

// The answer concerns this one adapter, whereas the manager's answer is true as soon as one
// adapter in its list is ready.
void Test::VideoReady(AdCore* core, const Callbacks& c) {
    if (Missing(core, c.network)) return;
    const bool ready = core->IsRewardVideoAdReady();
    Log::Info("Test: " + c.network + " Reward Video Is Ready? " + TrueFalse(ready));
}

// Readiness is not checked first; what happens without a loaded ad is up to the adapter.
void Test::ShowVideo(AdCore* core, const Callbacks& c) {
    if (!Missing(core, c.network)) core->ShowRewardVideoAd(c.videoRewarded, c.videoClosed);
}

// Going straight to the adapter neither checks nor sets the manager's loading flag, so this can
// run while a managed load is under way.
void Test::LoadInter(AdCore* core, const Callbacks& c) {
    if (!Missing(core, c.network))
        core->LoadInterstitialAd(c.interstitialLoadSucceed, c.interstitialLoadFailed);
}

void Test::InterReady(AdCore* core, const Callbacks& c) {
    if (Missing(core, c.network)) return;
    const bool ready = core->IsInterstitialAdReady();
    Log::Info("Test: " + c.network + " Interstitial Is Ready? " + TrueFalse(ready));
}

// An interstitial earns no reward, so closing is the only event passed on.
void Test::ShowInter(AdCore* core, const Callbacks& c) {
    if (!Missing(core, c.network)) core->ShowInterstitialAd(c.interstitialClosed);
}

}  // namespace marbo::game

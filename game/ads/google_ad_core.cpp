/*
 * Adapts the mobile ads client to the AdCore interface by storing the caller's callbacks and
 * running them when the client's events arrive. Initialize comes first, since it supplies the ad
 * ids and the reward-video object. Load and show calls overwrite the stored callbacks, so an event
 * runs whichever callback is stored when it arrives. The reward-video object belongs to the client
 * and is reused, while the interstitial is held here and replaced after it closes.
 */
#include "game/ads/google_ad_core.h"

#include <sstream>

#include "engine/core/log.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(GoogleAdCore)

namespace {
// Callbacks are optional; calling an empty std::function would throw, so an empty one is skipped.
void Run(const AdCore::Action& a) {
    if (a) a();
}
const char* YesNo(bool b) {
    return b ? "True" : "False";
}
}  // namespace

void GoogleAdCore::Initialize(const AdIds& inputAdIds) {
    // Kept as a copy because later loads and the creation of the interstitial still need the ids.
    googleAdIds = inputAdIds;
    MobileAdsClient& client = MobileAdsClient::Current();
    client.Initialize(googleAdIds.appId);
    m_rewardBasedVideo = &client.rewardedVideo();
    Log::Info("AdmobAdCore: InitializeAdmob Finished.");

    // The events reach this adapter through a handle, so a late event after it is gone does nothing.
    Handle<GoogleAdCore> self(this);
    // The handlers are assigned on the client's own object, not on one made for this adapter, so
    // they stay there after the adapter is gone.
    MobileAdsClient::RewardedVideo& v = *m_rewardBasedVideo;
    v.onLoaded = [self] {
        Log::Info("GoogleAdCore(RewardVideo): HandleRewardBasedVideoLoaded event received");
        if (GoogleAdCore* c = self.Get()) Run(c->onRewardVideoLoadSucceed);
    };
    v.onFailedToLoad = [self](const std::string& message) {
        Log::Error("GoogleAdCore(RewardVideo): HandleRewardBasedVideoFailedToLoad event received with message: " + message);
        if (GoogleAdCore* c = self.Get()) Run(c->onRewardVideoLoadFailed);
    };
    v.onOpening = [] { Log::Info("GoogleAdCore(RewardVideo): HandleRewardBasedVideoOpened event received"); };
    v.onStarted = [] { Log::Info("GoogleAdCore(RewardVideo): HandleRewardBasedVideoStarted event received"); };
    // The reward and the closing arrive as separate events with separate callbacks. The amount and
    // type go to the log alone; the callback receives neither.
    v.onRewarded = [self](double amount, const std::string& type) {
        if (GoogleAdCore* c = self.Get()) Run(c->onRewardVideoRewarded);
        std::ostringstream text;
        text << "GoogleAdCore(RewardVideo): HandleRewardBasedVideoRewarded event received for " << amount << ' ' << type;
        Log::Info(text.str());
    };
    v.onClosed = [self] {
        Log::Info("GoogleAdCore(RewardVideo): HandleRewardBasedVideoClosed event received");
        if (GoogleAdCore* c = self.Get()) Run(c->onRewardVideoClosed);
    };
    v.onLeftApplication = [] { Log::Info("GoogleAdCore(RewardVideo): HandleRewardBasedVideoLeftApplication event received"); };
    Log::Info("AdmobAdCore: SetupAdmobRewardVideoEvents Finished.");
    Log::Info("AdmobAdCore: SetupAdmobRewardVideoEvents Finished.");
}

void GoogleAdCore::LoadRewardVideoAd(Action onLoadSucceed, Action onLoadFailed) {
    // Stored before anything else, because both the missing-object path and the already-loaded
    // path run a callback before this method returns.
    onRewardVideoLoadSucceed = std::move(onLoadSucceed);
    onRewardVideoLoadFailed = std::move(onLoadFailed);
    // The pointer is null until Initialize has run, and the load then counts as failed.
    if (!m_rewardBasedVideo) {
        Run(onRewardVideoLoadFailed);
        return;
    }
    // With an ad already waiting no new load is started, so no load event can be relied on and
    // success is reported here directly.
    if (m_rewardBasedVideo->IsLoaded()) {
        Log::Info("GoogleAdCore(RewardVideo): There is been already a reward video ad is loaded.");
        Run(onRewardVideoLoadSucceed);
    } else {
        // The outcome comes later through onLoaded or onFailedToLoad; the log line that follows
        // means the request was made, not that an ad arrived.
        m_rewardBasedVideo->Load(Request(), googleAdIds.rewardedVideoId);
        Log::Info("GoogleAdCore(RewardVideo): RequestRewardBasedVideo Finished");
    }
    Log::Info("GoogleAdCore(RewardVideo): LoadRewardVideoAd Finished");
}

bool GoogleAdCore::IsRewardVideoAdReady() {
    // The null test comes first, so asking before Initialize answers false instead of following a
    // null pointer.
    const bool ready = m_rewardBasedVideo && m_rewardBasedVideo->IsLoaded();
    Log::Info(std::string("GoogleAdCore(RewardVideo): Is RewardVideo Ad Ready? ") + YesNo(ready));
    return ready;
}

void GoogleAdCore::ShowRewardVideoAd(Action onRewarded, Action onClosed) {
    // Both callbacks are in place before Show, so events raised while it runs already find them.
    onRewardVideoRewarded = std::move(onRewarded);
    onRewardVideoClosed = std::move(onClosed);
    if (m_rewardBasedVideo) m_rewardBasedVideo->Show();
    Log::Info("GoogleAdCore(RewardVideo): ShowRewardVideoAd Finished");
}

// Hands out the current interstitial or builds one for the configured id. Loading, the readiness
// check and showing go through here, so the handlers are attached before the object is first used.
// The returned reference is good until the ad closes, so fetch it again instead of keeping it.
MobileAdsClient::Interstitial& GoogleAdCore::Interstitial() {
    if (m_interstitial) return *m_interstitial;
    m_interstitial = MobileAdsClient::Current().CreateInterstitial(googleAdIds.interstitialVideoId);
    Log::Info("GoogleAdCore(Interstitial): A New InterstitialAd Instantiated");
    Handle<GoogleAdCore> self(this);
    MobileAdsClient::Interstitial& i = *m_interstitial;
    i.onLoaded = [self] {
        Log::Info("GoogleAdCore(Interstitial): HandleAdLoaded event received");
        if (GoogleAdCore* c = self.Get()) Run(c->onInterstitialLoadSucceed);
    };
    i.onFailedToLoad = [self](const std::string& message) {
        Log::Error("GoogleAdCore(Interstitial): HandleFailedToReceiveAd event received with message: " + message);
        if (GoogleAdCore* c = self.Get()) Run(c->onInterstitialLoadFailed);
    };
    i.onOpening = [] { Log::Info("GoogleAdCore(Interstitial): HandleAdOpened event received"); };
    i.onClosed = [self] {
        GoogleAdCore* c = self.Get();
        // The closed object is dropped before the caller's callback runs. A callback that loads
        // the next ad therefore gets a new interstitial with fresh handlers instead of the used
        // one.
        if (c && c->m_interstitial) {
            c->m_interstitial->Destroy();
            c->m_interstitial.reset();
        }
        Log::Info("GoogleAdCore(Interstitial): HandleAdClosed event received");
        if (c) Run(c->onInterstitialClosed);
    };
    i.onLeavingApplication = [] { Log::Info("GoogleAdCore(Interstitial): HandleAdLeavingApplication event received"); };
    Log::Info("AdmobAdCore: SetupAdmobInterstitialEvents Finished.");
    return i;
}

void GoogleAdCore::LoadInterstitialAd(Action onLoadSucceed, Action onLoadFailed) {
    onInterstitialLoadSucceed = std::move(onLoadSucceed);
    onInterstitialLoadFailed = std::move(onLoadFailed);
    // Fetched once and used for both the check and the load. After a failed load the object is
    // kept, so the next attempt loads on the same one.
    MobileAdsClient::Interstitial& i = Interstitial();
    if (i.IsLoaded()) {
        Log::Info("GoogleAdCore(Interstitial): There is been already an interstitial ad is loaded.");
        // Runs before this method returns, so a caller must be ready for success during its own
        // call.
        Run(onInterstitialLoadSucceed);
    } else {
        i.Load(Request());
        Log::Info("GoogleAdCore(Interstitial): RequestIntestitialVideo Finished");
    }
    Log::Info("GoogleAdCore(Interstitial): LoadInterstitialAd Finished");
}

bool GoogleAdCore::IsInterstitialAdReady() {
    // The query has a side effect: with no interstitial present it creates one, though it does not
    // start a load.
    const bool ready = Interstitial().IsLoaded();
    Log::Info(std::string("GoogleAdCore(Interstitial): Is Interstitial Ad Ready? ") + YesNo(ready));
    return ready;
}

void GoogleAdCore::ShowInterstitialAd(Action onClosed) {
    // Stored ahead of Show so that the close handler finds this caller's callback and not the one
    // from an earlier show.
    onInterstitialClosed = std::move(onClosed);
    Interstitial().Show();
    Log::Info("GoogleAdCore(Interstitial): ShowInterstitialAd Finished");
}

}  // namespace marbo::game

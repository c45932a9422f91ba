/*
 * Adapts the IronSource client to the AdCore interface. Initialize installs handlers on the shared
 * client and starts it; until then the other calls leave the client alone. Interstitials are
 * loaded on request and answered through events, whereas reward videos have no load call here and
 * are only asked whether they are available. Callbacks are stored per outcome, and a newer call
 * replaces the older ones.
 */
#include "game/ads/iron_source_ad_core.h"

#include "engine/core/log.h"
#include "engine/platform/iron_source_client.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(IronSourceAdCore)

namespace {
// An empty callback is skipped, since calling an empty std::function throws.
void Run(const AdCore::Action& a) {
    if (a) a();
}
const char* YesNo(bool b) {
    return b ? "True" : "False";
}
}  // namespace

void IronSourceAdCore::Initialize(const AdIds& inputAdIds) {
    ironSourceAdIds = inputAdIds;
    IronSourceClient& client = IronSourceClient::Current();
    // A reference to the client's own event table, so the assignments below take effect on the
    // client itself.
    IronSourceClient::Events& e = client.events;
    // The handlers capture this handle instead of `this`, so an event that comes after the adapter
    // is gone is logged but runs no callback.
    Handle<IronSourceAdCore> self(this);
    // Handlers go in before the client starts, so the first availability change is heard.
    e.rewardedVideoOpened = [] { Log::Info("IronSourceAdCore(RewardVideo): Rewarded Video Ad Opened"); };
    e.rewardedVideoClosed = [self] {
        Log::Info("IronSourceAdCore(RewardVideo): Rewarded Video Ad Closed");
        if (IronSourceAdCore* c = self.Get()) Run(c->OnRewardVideoClosed);
    };
    // Only logged: readiness is asked from the client when needed, so no copy of the state is kept
    // that could go stale.
    e.rewardedVideoAvailabilityChanged = [](bool available) {
        Log::Info(std::string("IronSourceAdCore(RewardVideo): Rewarded Video is ") + YesNo(available));
    };
    e.rewardedVideoStarted = [] { Log::Info("IronSourceAdCore(RewardVideo): Rewarded Video Ad Started"); };
    e.rewardedVideoEnded = [] { Log::Info("IronSourceAdCore(RewardVideo): Rewarded Video Ad Ended"); };
    e.rewardedVideoRewarded = [self](const std::string& placement) {
        Log::Info("IronSourceAdCore(RewardVideo): A Reward Video Is " + placement);
        if (IronSourceAdCore* c = self.Get()) Run(c->OnRewardVideoRewarded);
    };
    e.rewardedVideoShowFailed = [](const IronSourceClient::Error& error) {
        // Known codes add a specific line ahead of the general one. Codes 524 and 526 share a
        // message, so 526 logs the placement limit and then the general failure, while an unlisted
        // code logs the general failure alone.
        switch (error.code) {
            case 509: Log::Error("IronSourceAdCore(RewardVideo): No ads to show"); break;
            case 520: Log::Error("IronSourceAdCore(RewardVideo): No internet connection"); break;
            case 524:
            case 526: Log::Error("IronSourceAdCore(RewardVideo): Placement has reached its limit as defined per pace"); break;
            default: break;
        }
        Log::Error("IronSourceAdCore(RewardVideo):On Show Failed");
    };
    // Answers a load that LoadInterstitialAd left waiting, using the callback stored by the latest
    // such call.
    e.interstitialReady = [self] {
        Log::Info("IronSourceAdCore(Interstitial): InterstitialAdReadyEvent");
        if (IronSourceAdCore* c = self.Get()) Run(c->OnInterstitialLoadSucceed);
    };
    e.interstitialLoadFailed = [self](const IronSourceClient::Error& error) {
        Log::Error("IronSourceAdCore(Interstitial): InterstitialAdLoadFailedEvent > " + error.description);
        if (IronSourceAdCore* c = self.Get()) Run(c->OnInterstitialLoadFailed);
    };
    e.interstitialShowSucceeded = [] { Log::Info("IronSourceAdCore(Interstitial): InterstitialAdShowSucceededEvent"); };
    e.interstitialShowFailed = [](const IronSourceClient::Error& error) {
        Log::Error("IronSourceAdCore(Interstitial): InterstitialAdShowFailedEvent >> " + error.description);
    };
    e.interstitialClicked = [] { Log::Info("IronSourceAdCore(Interstitial): InterstitialAdClickedEvent"); };
    e.interstitialOpened = [] { Log::Info("IronSourceAdCore(Interstitial): InterstitialAdOpenedEvent"); };
    // Runs the callback given to ShowInterstitialAd, which is stored apart from the two load
    // callbacks.
    e.interstitialClosed = [self] {
        Log::Info("IronSourceAdCore(Interstitial): InterstitialAdClosedEvent");
        if (IronSourceAdCore* c = self.Get()) Run(c->onInterstitialClosed);
    };
    client.Init(ironSourceAdIds.appId, {"interstitial", "rewardedvideo"});
    // Set after Init, and tested by the other methods before they touch the client.
    m_initialized = true;
    Log::Info("IronSourceAdCore: InitializeIronSource Finished.");
    Log::Info("IronSourceAdCore: SetupRewardVideoEvents Finished.");
    Log::Info("IronSourceAdCore: SetupInterstitialEvents Finished.");
    Log::Info("IronSourceAdCore: SetupIronSourceEvents Finished.");
}

void IronSourceAdCore::LoadRewardVideoAd(Action onLoadSucceed, Action onLoadFailed) {
    // Nothing is requested: the present availability decides the answer, and one of the two
    // callbacks runs before this returns. Neither is stored, so a video that becomes available
    // later does not trigger them.
    Run(IsRewardVideoAdReady() ? onLoadSucceed : onLoadFailed);
}

bool IronSourceAdCore::IsRewardVideoAdReady() {
    // The flag is tested first, so before Initialize the answer is false and the client is not
    // asked.
    const bool ready = m_initialized && IronSourceClient::Current().IsRewardedVideoAvailable();
    Log::Info(std::string("IronSourceAdCore(RewardVideo): Is RewardVideo Ad Ready? ") + YesNo(ready));
    return ready;
}

void IronSourceAdCore::ShowRewardVideoAd(Action onRewarded, Action onClosed) {
    // Stored before the show call so that its events find the callbacks of this show.
    OnRewardVideoRewarded = std::move(onRewarded);
    OnRewardVideoClosed = std::move(onClosed);
    // The configured id is passed when showing, because no earlier step on the reward-video path
    // uses it.
    if (m_initialized) IronSourceClient::Current().ShowRewardedVideo(ironSourceAdIds.rewardedVideoId);
}

void IronSourceAdCore::LoadInterstitialAd(Action onLoadSucceed, Action onLoadFailed) {
    // Stored first because each path below needs them, two of them at once and the last through
    // the client's events.
    OnInterstitialLoadSucceed = std::move(onLoadSucceed);
    OnInterstitialLoadFailed = std::move(onLoadFailed);
    // Without a started client no event would follow, so the failure is reported at once.
    if (!m_initialized) {
        Run(OnInterstitialLoadFailed);
        return;
    }
    // An ad that is already waiting is reported as a success without a second load, and the
    // callback runs inside this call.
    if (IsInterstitialAdReady()) {
        Log::Info("IronSourceAdCore(Interstitial): There is been already an interstitial ad is loaded.");
        Run(OnInterstitialLoadSucceed);
        return;
    }
    // Takes no id: the configured interstitial id is applied later, in ShowInterstitialAd.
    IronSourceClient::Current().LoadInterstitial();
}

bool IronSourceAdCore::IsInterstitialAdReady() {
    const bool ready = m_initialized && IronSourceClient::Current().IsInterstitialReady();
    Log::Info(std::string("IronSourceAdCore(Interstitial): Is Interstitial Ad Ready? ") + YesNo(ready));
    return ready;
}

void IronSourceAdCore::ShowInterstitialAd(Action onClosed) {
    // Replaces the callback of an earlier show, so the close event reports to the latest caller.
    onInterstitialClosed = std::move(onClosed);
    if (m_initialized) IronSourceClient::Current().ShowInterstitial(ironSourceAdIds.interstitialVideoId);
}

void IronSourceAdCore::OnApplicationPause(bool paused) {
    // Passes pauses and resumes on to the client, but not before it has been started.
    if (m_initialized) IronSourceClient::Current().OnApplicationPause(paused);
}

}  // namespace marbo::game

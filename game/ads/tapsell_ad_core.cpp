/*
 * Maps the AdCore calls onto TapsellClient, which requests ads by zone. Each load method describes
 * its ad kind in a Kind and passes it to the shared Load, whose handlers keep that kind's ready
 * flag and ad handle. The show methods store their callbacks and hand over the saved handle. A
 * close comes back through the handlers made at load time, a reward through the listener set in
 * Initialize, so Initialize must run before a rewarded show.
 */
#include "game/ads/tapsell_ad_core.h"

#include "engine/core/log.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(TapsellAdCore)

namespace {
void Run(const AdCore::Action& a) {
    if (a) a();
}
const char* YesNo(bool b) {
    return b ? "True" : "False";
}
}  // namespace

struct TapsellAdCore::Kind {
    std::string AdIds::*zone;
    bool TapsellAdCore::*ready;
    TapsellClient::Ad TapsellAdCore::*loaded;
    Action TapsellAdCore::*closed;
    const char* prefix;
    const char* alreadyLoaded;
    const char* available;
    const char* noAd;
    const char* opened;
    const char* closedText;
    const char* finished;
};

namespace {
const char* const kVideoPrefix = "TapsellAdCore(RewardVideo): ";
const char* const kInterstitialPrefix = "TapsellAdCore(Interstitial): ";
}  // namespace

void TapsellAdCore::Initialize(const AdIds& inputAdIds) {
    tapsellAdIds = inputAdIds;
    TapsellClient& client = TapsellClient::Current();
    client.Initialize(tapsellAdIds.appId);
    Log::Info("TapsellAdCore: InitializeTapsell Finished.");
    // The client keeps the listener, so it holds a handle and does nothing once this component is
    // gone.
    Handle<TapsellAdCore> self(this);
    // Only the completed flag counts; interstitials never set it on this network.
    client.SetRewardListener([self](const TapsellClient::AdResult& result) {
        TapsellAdCore* c = self.Get();
        // The listener is set on the client, not on a single request, so the zone id must show
        // that the result belongs to the rewarded zone.
        if (c && result.completed && result.zoneId == c->tapsellAdIds.rewardedVideoId) Run(c->onRewardVideoRewarded);
    });
    Log::Info("TapsellAdCore: SetupTapsellEvents");
}

void TapsellAdCore::Load(const Kind& k, Action onLoadSucceed, Action onLoadFailed) {
    // With an ad already held no request is sent, and onLoadSucceed runs before Load returns.
    // Callers must be ready for that.
    if (this->*k.ready) {
        Log::Info(k.alreadyLoaded);
        Run(onLoadSucceed);
        Log::Info(k.finished);
        return;
    }
    Handle<TapsellAdCore> self(this);
    // Wraps a handler so that it gets the live adapter as its first argument and is skipped when
    // the adapter is gone. An event with an ad becomes fn(*c, ad), one without arguments becomes
    // fn(*c).
    auto withCore = [self](auto fn) {
        return [self, fn](auto&&... args) {
            if (TapsellAdCore* c = self.Get()) fn(*c, args...);
        };
    };
    // A std::string, because the handlers join it with literals, and two plain char pointers
    // cannot be added.
    const std::string prefix = k.prefix;
    TapsellClient::RequestHandlers h;
    h.available = withCore([k, onLoadSucceed](TapsellAdCore& c, const TapsellClient::Ad& ad) {
        Log::Info(k.available);
        // Flag and handle are stored before the callback runs, so a callback that shows the ad at
        // once finds both in place.
        c.*k.ready = true;
        c.*k.loaded = ad;
        Run(onLoadSucceed);
    });
    h.noAdAvailable = withCore([k, onLoadFailed](TapsellAdCore& c) {
        Log::Info(k.noAd);
        // Cleared before the failure callback, so a retry from inside it gets past the early
        // return in Load.
        c.*k.ready = false;
        Run(onLoadFailed);
    });
    h.error = withCore([k, prefix, onLoadFailed](TapsellAdCore& c, const std::string& message) {
        Log::Info(prefix + message);
        c.*k.ready = false;
        Run(onLoadFailed);
    });
    h.noNetwork = withCore([k, prefix, onLoadFailed](TapsellAdCore& c) {
        Log::Info(prefix + "No Network");
        c.*k.ready = false;
        Run(onLoadFailed);
    });
    // Expiry withdraws the ad without calling the loader back. With the flag down, the next Load
    // sends a fresh request.
    h.expiring = withCore([k, prefix](TapsellAdCore& c, const TapsellClient::Ad&) {
        Log::Info(prefix + "Expiring");
        c.*k.ready = false;
    });
    h.opened = withCore([k](TapsellAdCore& c, const TapsellClient::Ad&) {
        c.*k.ready = false;
        Log::Info(k.opened);
    });
    h.closed = withCore([k](TapsellAdCore& c, const TapsellClient::Ad&) {
        Log::Info(k.closedText);
        // Cleared before the close callback, since such a callback may load the next ad at once,
        // as the one in LevelInterstitial does through the ad center.
        c.*k.ready = false;
        // The callback is read from the adapter at the time of closing, so it is the one given to
        // the latest show call, not one known at load time.
        Run(c.*k.closed);
    });
    TapsellClient::Current().RequestAd(tapsellAdIds.*k.zone, cacheVideos, std::move(h));
    // Marks the end of this call, not of the load; the outcome arrives through the handlers.
    Log::Info(k.finished);
}

void TapsellAdCore::LoadRewardVideoAd(Action onLoadSucceed, Action onLoadFailed) {
    // The entries fill Kind by position. Neighbouring texts share a type, so swapping two of them
    // would still compile.
    static const Kind k{&AdIds::rewardedVideoId, &TapsellAdCore::isRewardVideoAdReady,
                        &TapsellAdCore::loadedRewardVideoAd, &TapsellAdCore::onRewardedVideoClosed, kVideoPrefix,
                        "Tapsell(RewardVideo): There is been already a reward video ad is loaded.",
                        "TapsellAdCore(RewardVideo):  Reward Video Ad Is Available",
                        "TapsellAdCore(RewardVideo): No Reward Video Ad Available",
                        "TapsellAdCore(RewardVideo): RewardVideo ad opened.",
                        "TapsellAdCore(RewardVideo): RewardVideo ad closed.",
                        "TapsellAdCore(RewardVideo): LoadRewardVideoAd Finished"};
    Load(k, std::move(onLoadSucceed), std::move(onLoadFailed));
}

void TapsellAdCore::LoadInterstitialAd(Action onLoadSucceed, Action onLoadFailed) {
    // Same order as for reward videos, but with the interstitial's own zone, flag, handle and
    // close callback, so the two kinds can be loaded side by side.
    static const Kind k{&AdIds::interstitialVideoId, &TapsellAdCore::isInterstitialAdReady,
                        &TapsellAdCore::loadedInterstitialAd, &TapsellAdCore::onInterstitialClosed,
                        kInterstitialPrefix,
                        "Tapsell(Interstitial): There is been already an interstitial ad is loaded.",
                        "TapsellAdCore(Interstitial): Interstital Ad Is Ready.",
                        "TapsellAdCore(Interstitial): No Interstitial Ad Available",
                        "TapsellAdCore(Interstitial): Interstitial ad opened.",
                        "TapsellAdCore(Interstitial): Interstitial ad closed.",
                        "TapsellAdCore(Interstitial): LoadInterstitialAd Finished."};
    Load(k, std::move(onLoadSucceed), std::move(onLoadFailed));
}

// Answers from the flag kept by the load handlers, without asking the network.
bool TapsellAdCore::IsRewardVideoAdReady() {
    Log::Info(std::string("TapsellAdCore(RewardVideo): Is RewardVideo Ad Ready? ") + YesNo(isRewardVideoAdReady));
    return isRewardVideoAdReady;
}

bool TapsellAdCore::IsInterstitialAdReady() {
    Log::Info(std::string("TapsellAdCore(Interstitial): Is Interstitial Ad Ready? ") + YesNo(isInterstitialAdReady));
    return isInterstitialAdReady;
}

// Both callbacks are stored before ShowAd, so an event raised during that call already finds the
// new ones. Readiness is not checked here; the caller asks for it first.
void TapsellAdCore::ShowRewardVideoAd(Action onRewarded, Action onClosed) {
    onRewardVideoRewarded = std::move(onRewarded);
    onRewardedVideoClosed = std::move(onClosed);
    TapsellClient::Current().ShowAd(loadedRewardVideoAd, rewardVideoShowOptions);
    Log::Info("TapsellAdCore(RewardVideo): ShowRewardVideoAd Finished");
}

void TapsellAdCore::ShowInterstitialAd(Action onClosed) {
    onInterstitialClosed = std::move(onClosed);
    TapsellClient::Current().ShowAd(loadedInterstitialAd, interstitialShowOptions);
    Log::Info("TapsellAdCore(Interstitial): ShowInterstitialAd Finished");
}

}  // namespace marbo::game

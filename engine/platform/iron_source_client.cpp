/*
 * Simulates an ad network whose loads and shows follow scripted fills and an optional forced
 * error. Init starts the first video load; outcomes are posted to AdNetworkQueue, so listeners
 * mostly hear of them in a later Pump, not inside the call. A video reloads after it is shown or
 * expires, while an interstitial needs a LoadInterstitial call each time.
 */
#include "engine/platform/iron_source_client.h"

#include "engine/core/engine.h"

namespace marbo {

namespace {
// Callers pass only outcomes other than Fill; Fail takes the last return.
IronSourceClient::Error LoadError(AdFill f) {
    if (f == AdFill::NoFill) return {509, "No ads to show"};
    if (f == AdFill::NoNetwork) return {520, "No internet connection"};
    return {510, "Load failed"};
}
IronSourceClient::Error ShowError(int code) {
    switch (code) {
        case 509: return {509, "No ads to show"};
        case 520: return {520, "No internet connection"};
        case 524: return {524, "Placement has reached its limit"};
        default: return {code, "Show failed"};
    }
}
}  // namespace

void IronSourceClient::Init(const std::string& key, const std::vector<std::string>& units) {
    appKey = key;
    adUnits = units;
    m_started = true;
    LoadVideo();
}

void IronSourceClient::LoadVideo() {
    const AdFill f = videoFill.Take();
    if (f != AdFill::Fill) return;  // the network keeps trying by itself; availability stays false
    AdNetworkQueue::Current().Post([this] { SetVideoAvailable(true); });
}

void IronSourceClient::SetVideoAvailable(bool available) {
    // Listeners hear only of changes, so a repeated value raises no event.
    if (m_videoAvailable == available) return;
    m_videoAvailable = available;
    if (events.rewardedVideoAvailabilityChanged) events.rewardedVideoAvailabilityChanged(available);
}

void IronSourceClient::ExpireRewardedVideo() {
    // Reported at once, inside this call; the replacement arrives through the queue, if the script
    // fills it.
    SetVideoAvailable(false);
    LoadVideo();
}

void IronSourceClient::ShowRewardedVideo(const std::string& placement) {
    // A forced code overrides availability. It serves one show only, and videos and interstitials
    // share it, so whichever is shown first uses it up. Without one, 0 means an ad is available
    // and 509 that none is.
    const int code = nextShowErrorCode ? nextShowErrorCode : (m_videoAvailable ? 0 : 509);
    nextShowErrorCode = 0;
    if (code) {
        AdNetworkQueue::Current().Post([this, code] {
            if (events.rewardedVideoShowFailed) events.rewardedVideoShowFailed(ShowError(code));
        });
        return;
    }
    // Copied now, so changing showCompletes before the event runs does not alter this show.
    const bool completes = showCompletes;
    AdNetworkQueue::Current().Post([this, placement, completes] {
        // Listeners see unavailable, opened, started, ended, rewarded, closed, in that order. An
        // incomplete view skips ended and rewarded but still closes and reloads.
        SetVideoAvailable(false);
        if (events.rewardedVideoOpened) events.rewardedVideoOpened();
        if (events.rewardedVideoStarted) events.rewardedVideoStarted();
        if (completes) {
            if (events.rewardedVideoEnded) events.rewardedVideoEnded();
            if (events.rewardedVideoRewarded) events.rewardedVideoRewarded(placement);
        }
        if (events.rewardedVideoClosed) events.rewardedVideoClosed();
        LoadVideo();
    });
}

void IronSourceClient::LoadInterstitial() {
    ++interstitialLoads;
    // Before Init the load fails with code 510 and takes no entry from the script.
    const AdFill f = m_started ? interstitialFill.Take() : AdFill::Fail;
    AdNetworkQueue::Current().Post([this, f] {
        // A failed load also clears the readiness left by an earlier one.
        m_interstitialReady = f == AdFill::Fill;
        if (m_interstitialReady) {
            if (events.interstitialReady) events.interstitialReady();
        } else if (events.interstitialLoadFailed) {
            events.interstitialLoadFailed(LoadError(f));
        }
    });
}

void IronSourceClient::ShowInterstitial(const std::string&) {
    const int code = nextShowErrorCode ? nextShowErrorCode : (m_interstitialReady ? 0 : 509);
    nextShowErrorCode = 0;
    AdNetworkQueue::Current().Post([this, code] {
        if (code) {
            if (events.interstitialShowFailed) events.interstitialShowFailed(ShowError(code));
            return;
        }
        // Cleared before the callbacks, so a show requested from inside one fails with 509 unless
        // a code is forced.
        m_interstitialReady = false;
        if (events.interstitialOpened) events.interstitialOpened();
        if (events.interstitialShowSucceeded) events.interstitialShowSucceeded();
        if (events.interstitialClosed) events.interstitialClosed();
    });
}

IronSourceClient& IronSourceClient::Current() {
    Engine& engine = Engine::Current();
    if (IronSourceClient* c = engine.Service<IronSourceClient>()) return *c;
    return engine.AddService(std::make_unique<IronSourceClient>());
}

}  // namespace marbo

/*
 * Plays a mobile ad network from a test script. A load takes its scripted outcome at once, but the
 * loaded flag changes and the handlers run later, when the ad network queue delivers the posted
 * event. The rewarded video is one object inside the client, reused for every load, while each
 * interstitial is a separate shared object that can be destroyed while an event is pending.
 */
#include "engine/platform/mobile_ads_client.h"

#include "engine/core/engine.h"

namespace marbo {

namespace {
const char* FailureMessage(AdFill f) {
    switch (f) {
        case AdFill::NoFill: return "No fill";
        case AdFill::NoNetwork: return "Network Error";
        default: return "Internal error";
    }
}
}  // namespace

void MobileAdsClient::Initialize(const std::string& id) {
    appId = id;
}

void MobileAdsClient::Answer(std::function<void(bool ok, const std::string& message)> deliver) {
    ++loadRequests;
    // The outcome is taken when the load is requested, not when it is delivered, so both kinds of
    // ad use up one script in the order of their Load calls.
    const AdFill f = fill.Take();
    AdNetworkQueue::Current().Post([deliver, f] { deliver(f == AdFill::Fill, f == AdFill::Fill ? "" : FailureMessage(f)); });
}

void MobileAdsClient::RewardedVideo::Load(const MobileAdRequest& request, const std::string&) {
    m_client.lastRequest = request;
    m_client.Answer([this](bool ok, const std::string& message) {
        // A failed load clears the flag too, even if an earlier load had succeeded.
        m_loaded = ok;
        if (ok) {
            if (onLoaded) onLoaded();
        } else if (onFailedToLoad) {
            onFailedToLoad(message);
        }
    });
}

void MobileAdsClient::RewardedVideo::Show() {
    if (!m_loaded) return;
    // Cleared before the event is posted, so a second Show does nothing until another load
    // succeeds.
    m_loaded = false;
    // Copied now: a later change of the script does not alter a show already under way.
    const bool completes = m_client.showCompletes;
    AdNetworkQueue& q = AdNetworkQueue::Current();
    q.Post([this, completes] {
        if (onOpening) onOpening();
        if (onStarted) onStarted();
        if (completes && onRewarded) onRewarded(1, "coins");
        if (onClosed) onClosed();
    });
}

std::shared_ptr<MobileAdsClient::Interstitial> MobileAdsClient::CreateInterstitial(const std::string& adUnitId) {
    ++interstitialsCreated;
    // Shared ownership is required, because Load and Show take weak and shared pointers to the
    // object itself.
    return std::make_shared<Interstitial>(*this, adUnitId);
}

void MobileAdsClient::Interstitial::Load(const MobileAdRequest& request) {
    if (m_destroyed) return;
    m_client.lastRequest = request;
    // The pending answer does not keep the interstitial alive; if the owner lets go first, the
    // answer is dropped.
    std::weak_ptr<Interstitial> weak = weak_from_this();
    m_client.Answer([weak](bool ok, const std::string& message) {
        std::shared_ptr<Interstitial> self = weak.lock();
        if (!self || self->m_destroyed) return;
        self->m_loaded = ok;
        if (ok) {
            if (self->onLoaded) self->onLoaded();
        } else if (self->onFailedToLoad) {
            self->onFailedToLoad(message);
        }
    });
}

void MobileAdsClient::Interstitial::Show() {
    if (!m_loaded || m_destroyed) return;
    m_loaded = false;
    // Unlike a load, a show holds the object until its events have run, even if the caller
    // releases it.
    std::shared_ptr<Interstitial> self = shared_from_this();
    AdNetworkQueue::Current().Post([self] {
        if (self->m_destroyed) return;
        if (self->onOpening) self->onOpening();
        if (self->onClosed) self->onClosed();
    });
}

void MobileAdsClient::Interstitial::Destroy() {
    m_destroyed = true;
    m_loaded = false;
}

MobileAdsClient& MobileAdsClient::Current() {
    Engine& engine = Engine::Current();
    if (MobileAdsClient* c = engine.Service<MobileAdsClient>()) return *c;
    return engine.AddService(std::make_unique<MobileAdsClient>());
}

}  // namespace marbo

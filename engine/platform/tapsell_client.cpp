/*
 * Plays an ad network in which each request carries its own handlers. A filled request is stored
 * under a fresh ad id when its event is delivered, and stays there until ShowAd or ExpireAds takes
 * it out. Both remove the ad at once and post the handler calls to the ad network queue.
 */
#include "engine/platform/tapsell_client.h"

#include "engine/core/engine.h"

namespace marbo {

void TapsellClient::Initialize(const std::string& key) {
    appKey = key;
}

void TapsellClient::RequestAd(const std::string& zoneId, bool cached, RequestHandlers handlers) {
    ++requests;
    lastCached = cached;
    // Without an app key the request fails and leaves the script's next outcome unused.
    const AdFill f = appKey.empty() ? AdFill::Fail : fill.Take();
    Ad ad{"ad-" + std::to_string(m_nextId++), zoneId};
    AdNetworkQueue::Current().Post([this, f, ad, h = std::move(handlers)] {
        switch (f) {
            case AdFill::Fill:
                // Stored before the handler runs, so the handler can already call ShowAd with this
                // ad.
                m_available[ad.adId] = {ad, h};
                if (h.available) h.available(ad);
                break;
            case AdFill::NoFill:
                if (h.noAdAvailable) h.noAdAvailable();
                break;
            case AdFill::NoNetwork:
                if (h.noNetwork) h.noNetwork();
                break;
            case AdFill::Fail:
                if (h.error) h.error(appKey.empty() ? "Not initialized" : "Server error");
                break;
        }
    });
}

void TapsellClient::ShowAd(const Ad& ad, const ShowOptions& options) {
    lastShowOptions = options;
    auto it = m_available.find(ad.adId);
    if (it == m_available.end()) return;  // unknown or expired: the network shows nothing
    // The entry leaves the map before the event is posted, so showing the same handle twice has
    // one effect. The event carries its own copy of the handlers.
    Live live = std::move(it->second);
    m_available.erase(it);
    const bool completes = showCompletes;
    AdNetworkQueue::Current().Post([this, live, completes] {
        if (live.handlers.opened) live.handlers.opened(live.ad);
        if (live.handlers.closed) live.handlers.closed(live.ad);
        // The shared listener hears the result after the ad's own closed handler, and also when
        // the ad was not watched to the end.
        if (m_rewardListener) m_rewardListener({live.ad.adId, live.ad.zoneId, completes, completes});
    });
}

void TapsellClient::ExpireAds() {
    std::map<std::string, Live> expired;
    // Emptying the map first means that an expired ad can no longer be shown, even while its event
    // is still waiting.
    expired.swap(m_available);
    AdNetworkQueue::Current().Post([expired] {
        for (const auto& [id, live] : expired)
            if (live.handlers.expiring) live.handlers.expiring(live.ad);
    });
}

TapsellClient& TapsellClient::Current() {
    Engine& engine = Engine::Current();
    if (TapsellClient* c = engine.Service<TapsellClient>()) return *c;
    return engine.AddService(std::make_unique<TapsellClient>());
}

}  // namespace marbo

#pragma once
#include <functional>
#include <map>
#include <string>

#include "engine/platform/ad_network_queue.h"

namespace marbo {

/// The stand-in of the third network's client library: ads are requested by zone, each request with its
/// own handlers, and the caller keeps the handle of an available ad to show it. A global handler hears
/// every finished ad. Events come later through the ad network queue.
class TapsellClient {
  public:
    struct Ad {
        std::string adId;
        std::string zoneId;
    };
    struct RequestHandlers {
        std::function<void(const Ad&)> available;
        std::function<void()> noAdAvailable;
        std::function<void(const std::string& message)> error;
        std::function<void()> noNetwork;
        std::function<void(const Ad&)> expiring;
        std::function<void(const Ad&)> opened;
        std::function<void(const Ad&)> closed;
    };
    enum class Rotation { LockedPortrait, LockedLandscape, Unlocked, ReversedPortrait, ReversedLandscape };
    struct ShowOptions {
        bool backDisabled = false;
        bool immersiveMode = false;
        Rotation rotationMode = Rotation::Unlocked;
        bool showDialog = true;
    };
    struct AdResult {
        std::string adId;
        std::string zoneId;
        bool completed = false;
        bool rewarded = false;
    };

    void Initialize(const std::string& appKey);
    void RequestAd(const std::string& zoneId, bool cached, RequestHandlers handlers);
    void ShowAd(const Ad& ad, const ShowOptions& options);
    void SetRewardListener(std::function<void(const AdResult&)> listener) { m_rewardListener = std::move(listener); }

    /// Test script: what the next requests find; whether a shown ad is watched to the end.
    AdFillScript fill;
    bool showCompletes = true;
    /// Expires every available ad not yet shown (their requests hear "expiring").
    void ExpireAds();
    /// What the client was given, for tests.
    std::string appKey;
    int requests = 0;
    bool lastCached = false;
    ShowOptions lastShowOptions;

    static TapsellClient& Current();

  private:
    struct Live {
        Ad ad;
        RequestHandlers handlers;
    };
    std::map<std::string, Live> m_available;
    std::function<void(const AdResult&)> m_rewardListener;
    int m_nextId = 1;
};

}  // namespace marbo

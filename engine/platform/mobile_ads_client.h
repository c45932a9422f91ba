#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/ad_network_queue.h"

namespace marbo {

/// An ad request of the first network: the devices that must get test ads.
struct MobileAdRequest {
    std::vector<std::string> testDevices;
};

/// The stand-in of the first network's client library: ads load on request into network objects (one
/// shared reward-video object, one object per interstitial). Events come later through the ad network
/// queue. Tests script what the next loads find and how a shown ad ends.
class MobileAdsClient {
  public:
    /// The client's one reward-video object.
    class RewardedVideo {
      public:
        std::function<void()> onLoaded;
        std::function<void(const std::string& message)> onFailedToLoad;
        std::function<void()> onOpening, onStarted;
        std::function<void(double amount, const std::string& type)> onRewarded;
        std::function<void()> onClosed, onLeftApplication;

        void Load(const MobileAdRequest& request, const std::string& adUnitId);
        bool IsLoaded() const { return m_loaded; }
        void Show();

      private:
        friend class MobileAdsClient;
        explicit RewardedVideo(MobileAdsClient& client) : m_client(client) {}
        MobileAdsClient& m_client;
        bool m_loaded = false;
    };

    /// One interstitial object for one ad unit; dead after Destroy.
    class Interstitial : public std::enable_shared_from_this<Interstitial> {
      public:
        std::function<void()> onLoaded;
        std::function<void(const std::string& message)> onFailedToLoad;
        std::function<void()> onOpening, onClosed, onLeavingApplication;

        Interstitial(MobileAdsClient& client, std::string adUnitId)
            : m_client(client), m_adUnitId(std::move(adUnitId)) {}
        void Load(const MobileAdRequest& request);
        bool IsLoaded() const { return m_loaded; }
        void Show();
        void Destroy();
        const std::string& adUnitId() const { return m_adUnitId; }

      private:
        MobileAdsClient& m_client;
        std::string m_adUnitId;
        bool m_loaded = false;
        bool m_destroyed = false;
    };

    MobileAdsClient() : m_rewardedVideo(*this) {}

    void Initialize(const std::string& appId);
    RewardedVideo& rewardedVideo() { return m_rewardedVideo; }
    std::shared_ptr<Interstitial> CreateInterstitial(const std::string& adUnitId);

    /// Test script: the outcomes of the next loads, and whether a shown ad is watched to the end.
    AdFillScript fill;
    bool showCompletes = true;
    /// What the client was given, for tests.
    std::string appId;
    MobileAdRequest lastRequest;
    int loadRequests = 0;
    int interstitialsCreated = 0;

    /// The client of the current engine, made on first use.
    static MobileAdsClient& Current();

  private:
    /// Posts the outcome of a load: loaded, or a failure with the network's message.
    void Answer(std::function<void(bool ok, const std::string& message)> deliver);
    RewardedVideo m_rewardedVideo;
};

}  // namespace marbo

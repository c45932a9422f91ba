#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/ad_network_queue.h"

namespace marbo {

/// The stand-in of the second network's client library. It keeps a rewarded video loaded by itself
/// (from init, and again after each show) and reports changes of availability; interstitials load when
/// asked. Events are global, as the library's are, and come later through the ad network queue.
class IronSourceClient {
  public:
    struct Error {
        int code = 0;
        std::string description;
    };
    struct Events {
        std::function<void()> rewardedVideoOpened, rewardedVideoClosed;
        std::function<void(bool available)> rewardedVideoAvailabilityChanged;
        std::function<void()> rewardedVideoStarted, rewardedVideoEnded;
        std::function<void(const std::string& placement)> rewardedVideoRewarded;
        std::function<void(const Error&)> rewardedVideoShowFailed;
        std::function<void()> interstitialReady;
        std::function<void(const Error&)> interstitialLoadFailed;
        std::function<void()> interstitialShowSucceeded;
        std::function<void(const Error&)> interstitialShowFailed;
        std::function<void()> interstitialClicked, interstitialOpened, interstitialClosed;
    };
    Events events;

    /// Starts the client for the ad units ("interstitial", "rewardedvideo"); the rewarded video starts
    /// loading at once.
    void Init(const std::string& appKey, const std::vector<std::string>& adUnits);
    bool IsRewardedVideoAvailable() const { return m_videoAvailable; }
    void ShowRewardedVideo(const std::string& placement);
    void LoadInterstitial();
    bool IsInterstitialReady() const { return m_interstitialReady; }
    void ShowInterstitial(const std::string& placement);
    void OnApplicationPause(bool paused) { this->paused = paused; }

    /// Test script: what the rewarded-video and interstitial loads find; the error code of the next show
    /// (0: the show works); whether a shown video is watched to the end.
    AdFillScript videoFill;
    AdFillScript interstitialFill;
    int nextShowErrorCode = 0;
    bool showCompletes = true;
    /// Makes the loaded rewarded video unavailable (it expired); the client loads another.
    void ExpireRewardedVideo();
    /// What the client was given, for tests.
    std::string appKey;
    std::vector<std::string> adUnits;
    bool paused = false;
    int interstitialLoads = 0;

    static IronSourceClient& Current();

  private:
    void LoadVideo();
    void SetVideoAvailable(bool available);
    bool m_started = false;
    bool m_videoAvailable = false;
    bool m_interstitialReady = false;
};

}  // namespace marbo

#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/type_builder.h"
#include "engine/platform/mobile_ads_client.h"
#include "game/ads/ad_core.h"

namespace marbo::game {

/// The adapter of the network that loads on request: the client's shared reward-video object, and one
/// interstitial object made on first need and dropped when its ad closes.
class GoogleAdCore : public AdCore {
    MARBO_COMPONENT(GoogleAdCore)
  public:
    AdIds googleAdIds;
    /// Devices that get test ads on every request.
    std::vector<std::string> testDeviceIds{"6F1C2A9B4D7E80C35A1B9F2E6D4C8A07"};

    Action onRewardVideoLoadSucceed, onRewardVideoLoadFailed;
    Action onRewardVideoRewarded, onRewardVideoClosed;
    Action onInterstitialLoadSucceed, onInterstitialLoadFailed;
    Action onInterstitialClosed;

    game::AdType AdType() const override { return game::AdType::Admob; }
    void Initialize(const AdIds& inputAdIds) override;
    void LoadRewardVideoAd(Action onLoadSucceed, Action onLoadFailed) override;
    void LoadInterstitialAd(Action onLoadSucceed, Action onLoadFailed) override;
    bool IsRewardVideoAdReady() override;
    bool IsInterstitialAdReady() override;
    void ShowRewardVideoAd(Action onRewarded, Action onClosed) override;
    void ShowInterstitialAd(Action onClosed) override;

    static void Describe(marbo::TypeBuilder<GoogleAdCore>& t) { t.Field("testDeviceIds", &GoogleAdCore::testDeviceIds); }

  private:
    MobileAdRequest Request() const { return {testDeviceIds}; }
    /// The interstitial object, made with its handlers when there is none.
    MobileAdsClient::Interstitial& Interstitial();

    MobileAdsClient::RewardedVideo* m_rewardBasedVideo = nullptr;
    std::shared_ptr<MobileAdsClient::Interstitial> m_interstitial;
};

}  // namespace marbo::game

#pragma once
#include "engine/core/type_builder.h"
#include "game/ads/ad_core.h"

namespace marbo::game {

/// The adapter of the network that keeps a rewarded video loaded by itself: a reward-video load only asks
/// whether one is available; interstitials load on request and report through the network's events.
class IronSourceAdCore : public AdCore {
    MARBO_COMPONENT(IronSourceAdCore)
  public:
    AdIds ironSourceAdIds;
    Action OnRewardVideoRewarded, OnRewardVideoClosed;
    Action OnInterstitialLoadSucceed, OnInterstitialLoadFailed;
    Action onInterstitialClosed;

    game::AdType AdType() const override { return game::AdType::IronSource; }
    void Initialize(const AdIds& inputAdIds) override;
    void LoadRewardVideoAd(Action onLoadSucceed, Action onLoadFailed) override;
    void LoadInterstitialAd(Action onLoadSucceed, Action onLoadFailed) override;
    bool IsRewardVideoAdReady() override;
    bool IsInterstitialAdReady() override;
    void ShowRewardVideoAd(Action onRewarded, Action onClosed) override;
    void ShowInterstitialAd(Action onClosed) override;
    void OnApplicationPause(bool paused) override;

    static void Describe(marbo::TypeBuilder<IronSourceAdCore>&) {}

  private:
    bool m_initialized = false;
};

}  // namespace marbo::game

#pragma once
#include "engine/core/type_builder.h"
#include "engine/platform/tapsell_client.h"
#include "game/ads/ad_core.h"

namespace marbo::game {

/// The adapter of the network that requests ads by zone: it keeps the handles of the available ads and
/// tracks their readiness itself, from "available" until opened, expiring, closed or a failed request.
class TapsellAdCore : public AdCore {
    MARBO_COMPONENT(TapsellAdCore)
  public:
    AdIds tapsellAdIds;
    /// Passed with every request as the network's cached-ad flag.
    bool cacheVideos = true;
    TapsellClient::ShowOptions rewardVideoShowOptions{false, false, TapsellClient::Rotation::Unlocked, true};
    TapsellClient::ShowOptions interstitialShowOptions{false, true, TapsellClient::Rotation::Unlocked, true};

    Action onRewardVideoRewarded, onRewardedVideoClosed;
    Action onInterstitialClosed;
    bool isRewardVideoAdReady = false;
    bool isInterstitialAdReady = false;
    TapsellClient::Ad loadedRewardVideoAd;
    TapsellClient::Ad loadedInterstitialAd;

    game::AdType AdType() const override { return game::AdType::Tapsell; }
    void Initialize(const AdIds& inputAdIds) override;
    void LoadRewardVideoAd(Action onLoadSucceed, Action onLoadFailed) override;
    void LoadInterstitialAd(Action onLoadSucceed, Action onLoadFailed) override;
    bool IsRewardVideoAdReady() override;
    bool IsInterstitialAdReady() override;
    void ShowRewardVideoAd(Action onRewarded, Action onClosed) override;
    void ShowInterstitialAd(Action onClosed) override;

    static void Describe(marbo::TypeBuilder<TapsellAdCore>& t) { t.Field("cacheVideos", &TapsellAdCore::cacheVideos); }

  private:
    /// One ad kind's zone, flag, handle, closed callback and log texts.
    struct Kind;
    void Load(const Kind& kind, Action onLoadSucceed, Action onLoadFailed);
};

}  // namespace marbo::game

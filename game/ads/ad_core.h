#pragma once
#include <functional>

#include "engine/core/component.h"
#include "game/ads/ad_ids.h"
#include "game/ads/ad_type.h"

namespace marbo::game {

/// What every ad network adapter offers the ad center. Callbacks may be empty. A load ends in exactly one
/// of its callbacks (success also when an ad was already ready), now or later, always on the main thread;
/// a show calls `onRewarded` when the reward is earned and `onClosed` when the ad has gone, in either order.
class AdCore : public marbo::Component {
  public:
    using Action = std::function<void()>;

    virtual game::AdType AdType() const = 0;
    virtual void Initialize(const AdIds& inputAdIds) = 0;
    virtual void LoadRewardVideoAd(Action onLoadSucceed, Action onLoadFailed) = 0;
    virtual void LoadInterstitialAd(Action onLoadSucceed, Action onLoadFailed) = 0;
    virtual bool IsRewardVideoAdReady() = 0;
    virtual bool IsInterstitialAdReady() = 0;
    virtual void ShowRewardVideoAd(Action onRewarded, Action onClosed) = 0;
    virtual void ShowInterstitialAd(Action onClosed) = 0;
};

}  // namespace marbo::game

#pragma once
#include "engine/core/type_builder.h"
#include "game/ads/ad_kind_manager.h"

namespace marbo::game {

/// Loads and shows reward videos through the ad center's reward video adapters, in their priority order.
class RewardVideoManager : public AdKindManager {
    MARBO_COMPONENT(RewardVideoManager)
  public:
    /// A load is under way; further loads are refused until it ends.
    bool isLoadingVideo = false;

    void LoadRewardVideoAd();
    bool IsRewardVideoAdReady();
    /// Shows the first ready adapter's ad; with none ready, logs the failure and calls no callback.
    void ShowRewardVideoAd(AdCore::Action onRewarded, AdCore::Action onClosed);

    static void Describe(marbo::TypeBuilder<RewardVideoManager>&) {}

  protected:
    const std::vector<AdCore*>& Adapters() const override;
    void LoadOn(AdCore& core, AdCore::Action ok, AdCore::Action failed) override {
        core.LoadRewardVideoAd(std::move(ok), std::move(failed));
    }
    bool ReadyOn(AdCore& core) override { return core.IsRewardVideoAdReady(); }
    const Texts& texts() const override;
    bool& loading() override { return isLoadingVideo; }
};

}  // namespace marbo::game

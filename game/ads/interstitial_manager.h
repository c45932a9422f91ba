#pragma once
#include "engine/core/type_builder.h"
#include "game/ads/ad_kind_manager.h"

namespace marbo::game {

/// Loads and shows interstitials through the ad center's interstitial adapters, in their priority order.
class InterstitialManager : public AdKindManager {
    MARBO_COMPONENT(InterstitialManager)
  public:
    /// A load is under way; further loads are refused until it ends.
    bool isLoadingInterstitial = false;

    void LoadInterstitialAd();
    bool IsInterstitialAdReady();
    /// Shows the first ready adapter's ad; with none ready, logs the failure and calls no callback.
    void ShowInterstitialAd(AdCore::Action onClosed);

    static void Describe(marbo::TypeBuilder<InterstitialManager>&) {}

  protected:
    const std::vector<AdCore*>& Adapters() const override;
    void LoadOn(AdCore& core, AdCore::Action ok, AdCore::Action failed) override {
        core.LoadInterstitialAd(std::move(ok), std::move(failed));
    }
    bool ReadyOn(AdCore& core) override { return core.IsInterstitialAdReady(); }
    const Texts& texts() const override;
    bool& loading() override { return isLoadingInterstitial; }
};

}  // namespace marbo::game

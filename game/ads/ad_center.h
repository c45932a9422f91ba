#pragma once
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/type_builder.h"
#include "game/ads/ad_core.h"
#include "game/ads/ads_data.h"
#include "game/ads/ads_data_loader.h"
#include "game/ads/interstitial_ad_proxy.h"
#include "game/ads/interstitial_manager.h"
#include "game/ads/reward_video_ad_proxy.h"
#include "game/ads/reward_video_manager.h"

namespace marbo::game {

/// The one door of game screens to ads. At start it fetches the ad configuration, initializes the adapters
/// on its own object that the configuration enables, and from then on forwards every request to the
/// interstitial or reward-video manager. One center lives for the whole run: the first one created survives
/// scene loads, and a copy made by a later scene removes its own object at once.
class AdCenter : public marbo::Component {
    MARBO_COMPONENT(AdCenter)
  public:
    /// The one live center; nullptr before the first center object is created.
    static AdCenter* Instance;

    /// The authored configuration; the run works on a copy that the remote configuration overwrites.
    const AdsData* adsData = nullptr;
    marbo::Handle<AdsDataLoader> adsDataLoader;
    marbo::Handle<game::InterstitialManager> interstitialManager;
    marbo::Handle<game::RewardVideoManager> rewardVideoManager;
    /// Substitute ad screens; nothing here opens them.
    marbo::Handle<RewardVideoAdProxy> rewardVideoProxy;
    marbo::Handle<InterstitialAdProxy> interstitialProxy;
    /// Fired once, when the adapters are initialized.
    marbo::Event onInitializeFinished;

    const std::vector<AdCore*>& AdCoreList() const { return m_adCoreList; }
    const std::vector<AdCore*>& InterstitialAdCoreList() const { return m_interstitialAdCoreList; }
    const std::vector<AdCore*>& RewardVideoAdCoreList() const { return m_rewardVideoAdCoreList; }
    /// The configuration in use (the authored one until the remote one has arrived).
    const AdsData& runAdsData() const { return m_runAdsData; }

    void LoadRewardVideoAd();
    bool IsRewardVideoAdReady();
    void ShowRewardVideoAd(AdCore::Action onRewarded, AdCore::Action onClosed);
    void LoadInterstitialAd();
    bool IsInterstitialAdReady();
    void ShowIntersititalAd(AdCore::Action onClosed);
    /// Initializes, for each enabled entry in order, the first adapter of its network, and lists it for the
    /// ad kinds the entry has ids for. Entries without an adapter are skipped.
    void InitializeAdCores(const AdsData& inputAdsData, const std::vector<AdCore*>& inputAdcoreList);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void Describe(marbo::TypeBuilder<AdCenter>& t) {
        t.Field("adsData", &AdCenter::adsData)
            .Field("adsDataLoader", &AdCenter::adsDataLoader)
            .Field("interstitialManager", &AdCenter::interstitialManager)
            .Field("rewardVideoManager", &AdCenter::rewardVideoManager)
            .Field("rewardVideoProxy", &AdCenter::rewardVideoProxy)
            .Field("interstitialProxy", &AdCenter::interstitialProxy)
            .Field("onInitializeFinished", &AdCenter::onInitializeFinished);
        t.Method("LoadRewardVideoAd", &AdCenter::LoadRewardVideoAd)
            .Method("LoadInterstitialAd", &AdCenter::LoadInterstitialAd);
    }

  private:
    void OnConfigurationReady();

    AdsData m_runAdsData;
    std::vector<AdCore*> m_adCoreList;
    std::vector<AdCore*> m_interstitialAdCoreList;
    std::vector<AdCore*> m_rewardVideoAdCoreList;
};

}  // namespace marbo::game

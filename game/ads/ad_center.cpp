/*
 * Keeps one surviving ad center and gets its adapters ready before passing requests on to the two
 * managers. Awake settles which instance lives, Start copies the authored configuration and lets
 * the loader update it, and OnConfigurationReady then fills the adapter lists. Requests made
 * without a live manager do nothing, and readiness is then false.
 */
#include "game/ads/ad_center.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(AdCenter)

AdCenter* AdCenter::Instance = nullptr;

void AdCenter::Awake() {
    if (Instance && Instance != this) {
        GameObject::Destroy(&gameObject());
        return;
    }
    Instance = this;
    GameObject::DontDestroyOnLoad(&gameObject());
}

void AdCenter::OnDestroy() {
    // A duplicate being destroyed must not clear the pointer to the surviving center.
    if (Instance == this) Instance = nullptr;
}

void AdCenter::Start() {
    // A duplicate that still reaches Start must not request the configuration or initialize
    // adapters.
    if (Instance != this) return;
    if (adsData) m_runAdsData = *adsData;
    AdsDataLoader* loader = adsDataLoader.Get();
    if (!loader) {
        OnConfigurationReady();
        return;
    }
    // The answer can come after this center has gone, so the callback holds a handle instead of a
    // raw this.
    Handle<AdCenter> self(this);
    loader->RequestAdsData(m_runAdsData, [self] {
        if (AdCenter* c = self.Get()) c->OnConfigurationReady();
    });
}

void AdCenter::OnConfigurationReady() {
    InitializeAdCores(m_runAdsData, gameObject().GetComponents<AdCore>());
}

void AdCenter::InitializeAdCores(const AdsData& inputAdsData, const std::vector<AdCore*>& inputAdcoreList) {
    // The order of the entries becomes the order of the lists, and so the priority in which
    // adapters are tried.
    for (const AdIds& entry : inputAdsData.adIdsList) {
        if (!entry.enable) continue;
        AdCore* core = nullptr;
        for (AdCore* c : inputAdcoreList)
            if (c->AdType() == entry.adType) {
                core = c;
                break;
            }
        if (!core) continue;
        core->Initialize(entry);
        m_adCoreList.push_back(core);
        // An entry with a rewarded id and an empty interstitial id joins the general and reward
        // lists only.
        if (!entry.rewardedVideoId.empty()) m_rewardVideoAdCoreList.push_back(core);
        if (!entry.interstitialVideoId.empty()) m_interstitialAdCoreList.push_back(core);
    }
    Log::Info("AdCenter: Initialize Finished.");
    // Invoked after the lists are filled, so listeners can already use them; it fires even if no
    // entry found an adapter.
    onInitializeFinished.Invoke();
}

void AdCenter::LoadRewardVideoAd() {
    if (RewardVideoManager* m = rewardVideoManager.Get()) m->LoadRewardVideoAd();
}

bool AdCenter::IsRewardVideoAdReady() {
    RewardVideoManager* m = rewardVideoManager.Get();
    return m && m->IsRewardVideoAdReady();
}

void AdCenter::ShowRewardVideoAd(AdCore::Action onRewarded, AdCore::Action onClosed) {
    if (RewardVideoManager* m = rewardVideoManager.Get()) m->ShowRewardVideoAd(std::move(onRewarded), std::move(onClosed));
}

void AdCenter::LoadInterstitialAd() {
    if (InterstitialManager* m = interstitialManager.Get()) m->LoadInterstitialAd();
}

bool AdCenter::IsInterstitialAdReady() {
    InterstitialManager* m = interstitialManager.Get();
    return m && m->IsInterstitialAdReady();
}

void AdCenter::ShowIntersititalAd(AdCore::Action onClosed) {
    if (InterstitialManager* m = interstitialManager.Get()) m->ShowInterstitialAd(std::move(onClosed));
}

}  // namespace marbo::game

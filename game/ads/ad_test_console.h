#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder.h"
#include "game/ads/ad_core.h"
#include "game/ads/google_ad_core.h"
#include "game/ads/iron_source_ad_core.h"
#include "game/ads/tapsell_ad_core.h"

namespace marbo::game {

/// The ad test console: each operation is one button of the ad test scene. Six go through the ad
/// center's managers, eighteen straight to one network's adapter; every outcome is logged with "Test: ".
/// An adapter field left empty (or whose object has gone) means the adapter of that network on the live
/// ad center's object, which a scene loaded later cannot name itself.
class Test : public marbo::Component {
    MARBO_COMPONENT(Test)
  public:
    marbo::Handle<GoogleAdCore> admobAdCore;
    marbo::Handle<IronSourceAdCore> ironSourceAdCore;
    marbo::Handle<TapsellAdCore> tapsellAdCore;

    void LoadInterstitialAd();
    void IsInterstitialAdReady();
    void ShowInterstitial();
    void LoadRewardVideoAd();
    void IsRewardVideoAdReady();
    void ShowRewardVideoAd();

    void LoadAdmobRewardVideoAd() { LoadVideo(Admob(), m_admob); }
    void IsAdmobRewardVideoReady() { VideoReady(Admob(), m_admob); }
    void ShowAdmobRewardVideo() { ShowVideo(Admob(), m_admob); }
    void LoadAdmobInterstitial() { LoadInter(Admob(), m_admob); }
    void IsAdmobInterstitialReady() { InterReady(Admob(), m_admob); }
    void ShowAdmobInterstitial() { ShowInter(Admob(), m_admob); }
    void LoadIronSourceRewardVideoAd() { LoadVideo(IronSource(), m_ironSource); }
    void IsIronSourceRewardVideoReady() { VideoReady(IronSource(), m_ironSource); }
    void ShowIronSourceRewardVideo() { ShowVideo(IronSource(), m_ironSource); }
    void LoadIronSourceInterstitial() { LoadInter(IronSource(), m_ironSource); }
    void IsIronSourceInterstitialReady() { InterReady(IronSource(), m_ironSource); }
    void ShowIronSourceInterstitial() { ShowInter(IronSource(), m_ironSource); }
    void LoadTapsellRewardVideoAd() { LoadVideo(Tapsell(), m_tapsell); }
    void IsTapsellRewardVideoReady() { VideoReady(Tapsell(), m_tapsell); }
    void ShowTapsellRewardVideo() { ShowVideo(Tapsell(), m_tapsell); }
    void LoadTapsellInterstitial() { LoadInter(Tapsell(), m_tapsell); }
    void IsTapsellInterstitialReady() { InterReady(Tapsell(), m_tapsell); }
    void ShowTapsellInterstitial() { ShowInter(Tapsell(), m_tapsell); }

    void Awake() override;

    static void Describe(marbo::TypeBuilder<Test>& t);

  private:
    /// One network's log-only callbacks, made once and passed on every press.
    struct Callbacks {
        std::string network;
        AdCore::Action videoLoadSucceed, videoLoadFailed, videoRewarded, videoClosed;
        AdCore::Action interstitialLoadSucceed, interstitialLoadFailed, interstitialClosed;
    };
    static Callbacks MakeCallbacks(const std::string& network);

    AdCore* Admob();
    AdCore* IronSource();
    AdCore* Tapsell();
    void LoadVideo(AdCore* core, const Callbacks& c);
    void VideoReady(AdCore* core, const Callbacks& c);
    void ShowVideo(AdCore* core, const Callbacks& c);
    void LoadInter(AdCore* core, const Callbacks& c);
    void InterReady(AdCore* core, const Callbacks& c);
    void ShowInter(AdCore* core, const Callbacks& c);

    Callbacks m_admob, m_ironSource, m_tapsell;
};

}  // namespace marbo::game

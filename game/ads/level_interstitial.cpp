/*
 * Decides on each next-level press whether to go on directly or by way of an ad. LoadNextLevel
 * passes its gates in order, and the direct paths as well as the ad's close callback end in GoOn,
 * which loads the level.
 */
#include "game/ads/level_interstitial.h"

#include "engine/core/log.h"
#include "game/ads/ad_center.h"
#include "game/ads/reward_video_offer.h"
#include "game/save/save_keys.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(LevelInterstitial)

void LevelInterstitial::LoadNextLevel() {
    AdCenter* center = AdCenter::Instance;
    if (m_adShowing || !center || !AdsAllowedInActiveScene()) {
        GoOn();
        return;
    }
    // With levelsBetweenAds at 3, stored counts 0 and 1 become 1 and 2 and go on; 2 becomes 3 and
    // reaches the readiness check.
    const int count = SaveKeys::kLevelsSinceInterstitial.Get() + 1;
    SaveKeys::kLevelsSinceInterstitial.Set(count);
    if (count < levelsBetweenAds) {
        GoOn();
        return;
    }
    if (!center->IsInterstitialAdReady()) {
        center->LoadInterstitialAd();
        GoOn();
        return;
    }
    SaveKeys::kLevelsSinceInterstitial.Set(0);
    // Set before the show call, so that a close reported inside that call can still clear it
    // through GoOn.
    m_adShowing = true;
    Handle<LevelInterstitial> self(this);
    center->ShowIntersititalAd([self] {
        if (LevelInterstitial* gate = self.Get()) gate->GoOn();
        // The shown ad is gone from its network; the center (which outlives this scene) fetches the next.
        if (AdCenter::Instance) AdCenter::Instance->LoadInterstitialAd();
    });
}

void LevelInterstitial::GoOn() {
    m_adShowing = false;
    if (WinMenuManager* panel = winMenuManager.Get()) panel->LoadNextLevel();
}

}  // namespace marbo::game

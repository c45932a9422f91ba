/*
 * Shows or hides an offer button as reward videos become ready, and pays the reward. OnEnable, and
 * a close while the panel is active, lead to Refresh, which offers a ready video or starts a load
 * that Update follows to its end. Watch shows the video with Grant and OnVideoClosed as callbacks;
 * they may come in either order, and m_rewarded and m_showing keep a repeat from counting.
 */
#include "game/ads/reward_video_offer.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/ads/ad_center.h"
#include "game/save/resource_manager.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(RewardVideoOffer)

bool AdsAllowedInActiveScene() {
    return SceneManager::GetActiveScene().name() != "lvl1";
}

void RewardVideoOffer::OnEnable() {
    // Forgets a video that never reported its close, so reopening the panel makes Watch usable
    // again.
    m_showing = false;
    Refresh();
}

void RewardVideoOffer::Refresh() {
    m_waitingForLoad = false;
    AdCenter* center = AdCenter::Instance;
    if (!center || !AdsAllowedInActiveScene()) {
        SetOffered(false);
        return;
    }
    if (center->IsRewardVideoAdReady()) {
        SetOffered(true);
        return;
    }
    SetOffered(false);
    center->LoadRewardVideoAd();
    // A load that has already ended by now is still noticed: the next Update finds the loading
    // flag down and asks for readiness.
    m_waitingForLoad = true;
}

void RewardVideoOffer::Update() {
    // The managers say nothing when a load ends, so the offer watches the loading flag fall and then asks
    // once whether a video is ready.
    if (!m_waitingForLoad) return;
    AdCenter* center = AdCenter::Instance;
    RewardVideoManager* manager = center ? center->rewardVideoManager.Get() : nullptr;
    if (!manager) {
        m_waitingForLoad = false;
        return;
    }
    if (manager->isLoadingVideo) return;
    m_waitingForLoad = false;
    SetOffered(center->IsRewardVideoAdReady());
}

void RewardVideoOffer::SetOffered(bool offered) {
    if (GameObject* button = offerButton.Get()) button->SetActive(offered);
}

void RewardVideoOffer::Watch() {
    AdCenter* center = AdCenter::Instance;
    if (m_showing || !center) return;
    // Hidden before anything else, so the button cannot be pressed again during the video. Refresh
    // brings it back.
    SetOffered(false);
    if (!center->IsRewardVideoAdReady()) {
        Refresh();
        return;
    }
    m_showing = true;
    m_rewarded = false;
    Handle<RewardVideoOffer> self(this);
    center->ShowRewardVideoAd(
        [self] {
            if (RewardVideoOffer* offer = self.Get()) offer->Grant();
        },
        [self] {
            if (RewardVideoOffer* offer = self.Get()) offer->OnVideoClosed();
        });
}

void RewardVideoOffer::Grant() {
    // A repeated reward for the same video stops here. m_showing is left alone, so a close that
    // follows the reward still does its part.
    if (m_rewarded) return;
    m_rewarded = true;
    Log::Info("RewardVideoOffer: the reward is granted.");
    if (rewardDiamonds > 0) {
        if (ResourceManager::Instance)
            ResourceManager::Instance->AddDiamond(rewardDiamonds);
        else
            Log::Warning("RewardVideoOffer: no wallet, the diamonds were not paid in");
    }
    // Fires even when rewardDiamonds is 0 or there is no wallet, so rewards wired in the scene do
    // not depend on the diamonds.
    onRewarded.Invoke();
}

void RewardVideoOffer::OnVideoClosed() {
    if (!m_showing) return;
    m_showing = false;
    if (!m_rewarded) Log::Info("RewardVideoOffer: the video closed without a reward.");
    // The reward may still arrive after the close; a later offer needs a video of its own.
    if (gameObject().activeInHierarchy()) Refresh();
}

}  // namespace marbo::game

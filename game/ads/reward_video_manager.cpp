/*
 * Supplies the ad logic inherited from AdKindManager with the adapters and log texts for reward
 * videos. Loading and readiness go straight to the base, while showing asks BeginShow for an
 * adapter and passes the callbacks on to it.
 */
#include "game/ads/reward_video_manager.h"

#include "engine/core/log.h"
#include "game/ads/ad_center.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(RewardVideoManager)

namespace {
// Adapters returns a reference, so the empty list for a missing center must outlive the call.
const std::vector<AdCore*> kNone;
}

const std::vector<AdCore*>& RewardVideoManager::Adapters() const {
    return AdCenter::Instance ? AdCenter::Instance->RewardVideoAdCoreList() : kNone;
}

const AdKindManager::Texts& RewardVideoManager::texts() const {
    // Built once, on the first call. The entries are matched to the fields of Texts by position,
    // so their order matters.
    static const Texts t{
    "RewardVideoManager: No AdCore initialized.",
    "RewardVideoManager: A previous reward video is already loading.",
    "RewardVideoManager: A new reward video is loading.",
    "RewardVideoManager: A video is loaded.",
    "RewardVideoManager: LoadNewRewardVideoAd completed but loading new video failed.",
    "RewardVideoManager: A reward video is ready.",
    "RewardVideoManager: No reward video is ready.",
    "RewardVideoManager: There is no report platform.",
    "RewardVideoManager: A reward video is showed.",
    "RewardVideoManager: A reward video failed to show.",
    true};
    return t;
}

void RewardVideoManager::LoadRewardVideoAd() {
    Load();
}

bool RewardVideoManager::IsRewardVideoAdReady() {
    return IsReady();
}

void RewardVideoManager::ShowRewardVideoAd(AdCore::Action onRewarded, AdCore::Action onClosed) {
    AdCore* core = BeginShow();
    if (!core) return;
    core->ShowRewardVideoAd(std::move(onRewarded), std::move(onClosed));
    // The hook for an analytics service; there is none.
    Log::Info(texts().report);
    // Logged as soon as the adapter's show call returns; it does not mean that the video was
    // watched.
    Log::Info(texts().shown);
}

}  // namespace marbo::game

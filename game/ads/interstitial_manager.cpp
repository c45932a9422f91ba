/*
 * Supplies the interstitial side of AdKindManager: which adapters to use, which texts to log and
 * which flag marks a load. The public methods pass through to the base class, and showing asks it
 * for an adapter before calling that adapter directly.
 */
#include "game/ads/interstitial_manager.h"

#include "engine/core/log.h"
#include "game/ads/ad_center.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(InterstitialManager)

namespace {
// Adapters returns a reference, so the empty list needs to outlive the call.
const std::vector<AdCore*> kNone;
}

const std::vector<AdCore*>& InterstitialManager::Adapters() const {
    // Before the ad center exists the list is empty rather than an error.
    return AdCenter::Instance ? AdCenter::Instance->InterstitialAdCoreList() : kNone;
}

const AdKindManager::Texts& InterstitialManager::texts() const {
    // Filled by position, so the order must match the fields of Texts. Built on first use and
    // shared by all instances.
    static const Texts t{
    "InterstitialManager: No AdCore initialized.",
    "InterstitialManager: A previous interstitial is already loading.",
    "InterstitialManager: A new interstitial is loading.",
    "InterstitialManager: An interstitial is loaded.",
    "InterstitialManager: LoadNewInterstitialAd completed but loading new interstitial failed.",
    "InterstitialManager: An interstitial is ready.",
    "InterstitialManager: No interstitial is ready.",
    "InterstitialManager: There is no report platform.",
    "InterstitialManager: A interstitial is showed.",
    "InterstitialManager: An intersitital failed to show.",
    false};
    return t;
}

void InterstitialManager::LoadInterstitialAd() {
    Load();
}

bool InterstitialManager::IsInterstitialAdReady() {
    return IsReady();
}

void InterstitialManager::ShowInterstitialAd(AdCore::Action onClosed) {
    // Null means no adapter can show; leaving here also skips the success lines below.
    AdCore* core = BeginShow();
    if (!core) return;
    core->ShowInterstitialAd(std::move(onClosed));
    // The hook for an analytics service; there is none.
    Log::Info(texts().report);
    Log::Info(texts().shown);
}

}  // namespace marbo::game

/*
 * Enters the ad types in the type registry, AdsData as an asset and the others as components.
 */
#include "engine/core/registry.h"
#include "game/ads/ad_center.h"
#include "game/ads/ad_test_console.h"
#include "game/ads/ads_data.h"
#include "game/ads/ads_data_loader.h"
#include "game/ads/ads_data_request_handler.h"
#include "game/ads/developer_only.h"
#include "game/ads/google_ad_core.h"
#include "game/ads/iron_source_ad_core.h"
#include "game/ads/level_interstitial.h"
#include "game/ads/reward_video_offer.h"
#include "game/ads/tapsell_ad_core.h"
#include "game/register_types.h"

namespace marbo::game {

void RegisterAdsTypes() {
    // This folder's types: one TypeRegistry::RegisterComponent<T>() or RegisterAsset<T>() line each.
    TypeRegistry::RegisterAsset<AdsData>();
    TypeRegistry::RegisterComponent<AdsDataLoader>();
    TypeRegistry::RegisterComponent<AdsDataRequestHandler>();
    TypeRegistry::RegisterComponent<AdCenter>();
    // The managers and proxies have no include of their own above, so their full definitions must
    // arrive through the other headers; removing an include that looks idle can break these lines.
    TypeRegistry::RegisterComponent<InterstitialManager>();
    TypeRegistry::RegisterComponent<RewardVideoManager>();
    TypeRegistry::RegisterComponent<InterstitialAdProxy>();
    TypeRegistry::RegisterComponent<RewardVideoAdProxy>();
    // Adapters are registered by their concrete types. The shared bases AdCore and AdKindManager
    // get no line here.
    TypeRegistry::RegisterComponent<GoogleAdCore>();
    TypeRegistry::RegisterComponent<IronSourceAdCore>();
    TypeRegistry::RegisterComponent<TapsellAdCore>();
    TypeRegistry::RegisterComponent<Test>();
    TypeRegistry::RegisterComponent<DeveloperOnly>();
    TypeRegistry::RegisterComponent<RewardVideoOffer>();
    TypeRegistry::RegisterComponent<LevelInterstitial>();
}

}  // namespace marbo::game

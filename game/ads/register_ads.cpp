#include "game/register_types.h"

#include "engine/core/registry.h"
#include "game/ads/ads_data.h"
#include "game/ads/ads_data_loader.h"
#include "game/ads/ads_data_request_handler.h"

namespace marbo::game {

void RegisterAdsTypes() {
    // This folder's types: one TypeRegistry::RegisterComponent<T>() or RegisterAsset<T>() line each.
    TypeRegistry::RegisterAsset<AdsData>();
    TypeRegistry::RegisterComponent<AdsDataLoader>();
    TypeRegistry::RegisterComponent<AdsDataRequestHandler>();
}

}  // namespace marbo::game

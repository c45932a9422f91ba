#pragma once
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/type_builder.h"
#include "engine/time/coroutine.h"
#include "game/ads/ads_data.h"

namespace marbo::game {

/// Fills the run's ad configuration from the configuration server, or from the copy of the last good
/// download kept in the store when the server cannot be reached.
class AdsDataLoader : public marbo::Component {
    MARBO_COMPONENT(AdsDataLoader)
  public:
    /// Ask the server at start-up; false keeps the authored configuration.
    bool loadFromServer = true;
    /// The store key of the last downloaded configuration text.
    std::string adsDataStoreKey = "adsData";

    /// Fills `outputAdsData` (kept alive by the caller until `onRequestFinish` runs) and then calls
    /// `onRequestFinish`, in the same frame when `loadFromServer` is false.
    void RequestAdsData(AdsData& outputAdsData, std::function<void()> onRequestFinish);
    /// Applies a configuration text, all or nothing; logs why a text was refused.
    static void ExtractAdsDataFromJSON(const std::string& jsonData, AdsData& outputAdsData);
    /// The server endpoint.
    static std::string url();

    static void Describe(marbo::TypeBuilder<AdsDataLoader>& t) {
        t.Field("loadFromServer", &AdsDataLoader::loadFromServer).Field("adsDataStoreKey", &AdsDataLoader::adsDataStoreKey);
    }

  private:
    marbo::Coroutine Download(AdsData* output, std::function<void()> onRequestFinish);
};

}  // namespace marbo::game

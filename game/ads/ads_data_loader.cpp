#include "game/ads/ads_data_loader.h"

#include "engine/core/log.h"
#include "engine/net/http_client.h"
#include "engine/store/player_prefs.h"
#include "game/ads/ads_config_address.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(AdsDataLoader)

std::string AdsDataLoader::url() {
    return AdsConfigUrl();
}

void AdsDataLoader::RequestAdsData(AdsData& outputAdsData, std::function<void()> onRequestFinish) {
    if (!loadFromServer) {
        if (onRequestFinish) onRequestFinish();
        return;
    }
    StartCoroutine(Download(&outputAdsData, std::move(onRequestFinish)));
}

void AdsDataLoader::ExtractAdsDataFromJSON(const std::string& jsonData, AdsData& outputAdsData) {
    const std::string snapshot = outputAdsData.ToConfigText();
    if (std::string e = outputAdsData.ApplyConfigText(jsonData); !e.empty()) {
        Log::Error("AdsDataLoader: " + e);
        outputAdsData.ApplyConfigText(snapshot);
    }
}

Coroutine AdsDataLoader::Download(AdsData* output, std::function<void()> onRequestFinish) {
    // Without a server address nothing is sent (a bare path would be taken for a host name); that start
    // is an offline one.
    std::shared_ptr<WebRequest> r;
    if (const std::string address = url(); !address.empty()) {
        r = HttpPostForm(address, AdsConfigForm("GET", output->gameId, output->store));
        co_await r;
    }
    if (!r || !r->succeeded()) {
        const std::string cached = PlayerPrefs::GetString(adsDataStoreKey, "");
        if (!cached.empty()) {
            ExtractAdsDataFromJSON(cached, *output);
            Log::Info("AdsDataLoader: a network or HTTP error occurred; the ads JSON data was loaded from the stored copy.");
        }
    } else {
        ExtractAdsDataFromJSON(r->text(), *output);
        Log::Info("AdsDataLoader: adsJSONdata downloaded from server.");
        // Kept even when it did not apply: a later offline start tries it again.
        PlayerPrefs::SetString(adsDataStoreKey, r->text());
        Log::Info("AdsDataLoader: the downloaded ads JSON data was saved to the store.");
    }
    r.reset();
    if (onRequestFinish) onRequestFinish();
    Log::Info("AdsDataLoader: onRequestFinished called.");
}

}  // namespace marbo::game

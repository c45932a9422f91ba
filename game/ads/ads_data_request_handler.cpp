/*
 * Exchanges configuration texts with the server by form posts, one coroutine per call. "GET" and
 * "SET" go to the same address and differ in the action field and the attached data.
 */
#include "game/ads/ads_data_request_handler.h"

#include "engine/core/log.h"
#include "engine/net/http_client.h"
#include "game/ads/ads_config_address.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(AdsDataRequestHandler)

void AdsDataRequestHandler::GetAdsData(GameIds game_id, Market store,
                                       std::function<void(const std::string&)> onRequestFinished) {
    StartCoroutine(Get(game_id, store, std::move(onRequestFinished)));
}

void AdsDataRequestHandler::SetAdsData(std::string adsData, GameIds game_id, Market store) {
    StartCoroutine(Set(std::move(adsData), game_id, store));
}

// The callback is taken by value because the coroutine outlives the call that started it. It runs
// once per request, after success or failure alike.
Coroutine AdsDataRequestHandler::Get(GameIds game, Market store, std::function<void(const std::string&)> onRequestFinished) {
    std::string result;
    std::shared_ptr<WebRequest> r = HttpPostForm(AdsConfigUrl(), AdsConfigForm("GET", game, store));
    co_await r;
    if (!r->succeeded()) {
        Log::Error("AdsManager: Getting AdsData Failed >> " + r->error());
    } else {
        // Copied out because the request is released before the callback runs.
        result = r->text();
        Log::Info("AdsManager: Getting AdsData Succeed >> " + result);
    }
    r.reset();
    if (onRequestFinished) onRequestFinished(result);
}

Coroutine AdsDataRequestHandler::Set(std::string adsData, GameIds game, Market store) {
    // The pointer refers to the coroutine's own by-value parameter, which lives in its frame
    // across the wait.
    std::shared_ptr<WebRequest> r = HttpPostForm(AdsConfigUrl(), AdsConfigForm("SET", game, store, &adsData));
    co_await r;
    if (!r->succeeded()) Log::Error("AdsManager: Uploading AdsData Failed >> " + r->error());
    else Log::Info("AdsManager: Uploading AdsData Succeed.");
}

}  // namespace marbo::game

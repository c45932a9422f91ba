/*
 * Turns the fields of a form POST into one read or write of the ads table and wraps the outcome in
 * an Answer. Handle checks the game and store first, so a bad one gets 400 whatever the action.
 * The configuration text passes through unparsed in both directions.
 */
#include "tools/devserver/ads_config_service.h"

#include <charconv>

namespace marbo::devserver {
namespace {

constexpr const char* kStores[] = {"unknown", "cafeBazaar", "googlePlay", "appStore"};
constexpr int kGameIdCount = 6;

Answer Text(int status, std::string body) {
    return {status, std::move(body), "text/plain; charset=utf-8"};
}

// Null means the field is absent; a field sent empty is still found. The pointer looks into form
// and lasts no longer than it.
const std::string* Field(const std::map<std::string, std::string>& form, const char* name) {
    auto it = form.find(name);
    return it == form.end() ? nullptr : &it->second;
}

}  // namespace

Answer AdsConfigService::Handle(const std::map<std::string, std::string>& form) {
    const std::string* action = Field(form, "action");
    const std::string* gameText = Field(form, "game_id");
    const std::string* store = Field(form, "store");
    if (!action || !gameText || !store) return Text(400, "Bad Request: action, game_id and store are needed");
    int gameId = -1;
    const char* end = gameText->data() + gameText->size();
    auto [p, ec] = std::from_chars(gameText->data(), end, gameId);
    // from_chars stops at the first character it cannot use, so p != end refuses "3x", and an
    // empty text fails through ec.
    if (ec != std::errc() || p != end || gameId < 0 || gameId >= kGameIdCount)
        return Text(400, "Bad Request: unknown game_id");
    bool knownStore = false;
    for (const char* s : kStores) knownStore = knownStore || *store == s;
    if (!knownStore) return Text(400, "Bad Request: unknown store");

    if (*action == "GET") {
        std::optional<std::string> data = m_store.AdsData(gameId, *store);
        // An empty stored text is still a value and gets 200; 404 means that no row exists.
        if (!data) return Text(404, "Not Found: no configuration for this game and store");
        return {200, *data, "application/json; charset=utf-8"};
    }
    if (*action == "SET") {
        const std::string* data = Field(form, "data");
        if (!data) return Text(400, "Bad Request: no data");
        return m_store.SetAdsData(gameId, *store, *data) ? Text(200, "OK") : Text(500, "store error");
    }
    return Text(400, "Bad Request: unknown action");
}

}  // namespace marbo::devserver

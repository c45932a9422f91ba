/*
 * Builds the address and the form fields of an ad configuration request from the settings and the
 * caller's values.
 */
#include "game/ads/ads_config_address.h"

#include "engine/platform/settings.h"

namespace marbo::game {

std::string AdsConfigUrl() {
    const std::string server = Settings::GetString("ads.configServer");
    // The path is appended as it is, so the configured server must end with a slash.
    return server.empty() ? std::string() : server + "cgi-bin/gset_adsdata_2.php";
}

FormFields AdsConfigForm(const char* action, GameIds game, Market store, const std::string* data) {
    FormFields form = {{"action", action},
                       {"game_id", std::to_string(static_cast<int>(game))},
                       {"store", std::string(MarketName(store))}};
    // A null pointer leaves the field out, while an empty string still sends it.
    if (data) form.emplace_back("data", *data);
    return form;
}

}  // namespace marbo::game

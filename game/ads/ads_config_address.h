#pragma once
#include <string>

#include "engine/net/web_request.h"
#include "game/ads/game_ids.h"
#include "game/ads/market.h"

namespace marbo::game {

/// The configuration endpoint: the server address from the settings ("ads.configServer") followed by the
/// fixed path "cgi-bin/gset_adsdata_2.php"; empty when no server is set (nothing is then sent).
std::string AdsConfigUrl();

/// The form of a request: "action", "game_id" as a decimal number, "store" by name, and "data" when given.
FormFields AdsConfigForm(const char* action, GameIds game, Market store, const std::string* data = nullptr);

}  // namespace marbo::game

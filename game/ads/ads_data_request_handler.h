#pragma once
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/type_builder.h"
#include "engine/time/coroutine.h"
#include "game/ads/game_ids.h"
#include "game/ads/market.h"

namespace marbo::game {

/// Reads and writes a game's configuration text on the configuration server; reports only through its
/// log lines and an empty result.
class AdsDataRequestHandler : public marbo::Component {
    MARBO_COMPONENT(AdsDataRequestHandler)
  public:
    /// Downloads the configuration text of a game and store and passes it (empty on failure) to
    /// `onRequestFinished`.
    void GetAdsData(GameIds game_id, Market store, std::function<void(const std::string&)> onRequestFinished);
    /// Uploads a configuration text for a game and store.
    void SetAdsData(std::string adsData, GameIds game_id, Market store);

  private:
    marbo::Coroutine Get(GameIds game, Market store, std::function<void(const std::string&)> onRequestFinished);
    marbo::Coroutine Set(std::string adsData, GameIds game, Market store);
};

}  // namespace marbo::game

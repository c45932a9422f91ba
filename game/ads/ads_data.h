#pragma once
#include <string>
#include <vector>

#include "engine/core/asset.h"
#include "engine/core/type_builder.h"
#include "game/ads/ad_ids.h"
#include "game/ads/game_ids.h"
#include "game/ads/market.h"

namespace marbo::game {

/// The ad configuration of one game in one store: one entry per network, in priority order. The data file
/// holds the authored defaults; a run works on a copy that the remote configuration overwrites in memory.
class AdsData : public marbo::Asset {
    MARBO_ASSET(AdsData)
  public:
    GameIds gameId = GameIds::SelectAGame;
    Market store = Market::unknown;
    std::vector<AdIds> adIdsList;

    /// The configuration text: a JSON object with the field names as keys and the enumerations as numbers.
    std::string ToConfigText() const;
    /// Applies a configuration text: only the keys it holds change their fields; "adIdsList" replaces the
    /// whole list (an entry's absent keys take empty values). Empty on success, else the reason; on failure
    /// fields may be partly applied (the loader restores them).
    std::string ApplyConfigText(const std::string& text);

    static void Describe(marbo::TypeBuilder<AdsData>& t) {
        t.Field("gameId", &AdsData::gameId).Field("store", &AdsData::store).Field("adIdsList", &AdsData::adIdsList);
    }
};

}  // namespace marbo::game

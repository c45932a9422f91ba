/*
 * Looks up a market's name by its enum value; a value outside the table gets the first name,
 * "unknown".
 */
#include "game/ads/market.h"

namespace marbo::game {

std::string_view MarketName(Market market) {
    const auto& names = EnumNames<Market>::names;
    const auto i = static_cast<size_t>(market);
    return i < names.size() ? names[i] : names[0];
}

}  // namespace marbo::game

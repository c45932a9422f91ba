#pragma once
#include <array>
#include <string_view>

namespace marbo::game {

/// Every string-sheet key the code reads by name (the scenes name theirs in their LocalizedText fields).
/// The content check counts these as used; a new key the code reads belongs here too.
inline constexpr std::array<std::string_view, 23> kCodeTextIds = {
    "LANGUAGE_ALLIGNMENT",  // LocalizedText: the language's direction
    "RATE_THANKS_ALREADY_PAID",
    "RATE_THANKS_PAID",
    "RATE_NO_CONNECTION",
    "RATE_PLEASE",  // CafeIntent
    "GIFT_ALREADY_RECEIVED",
    "GIFT_READY",
    "GIFT_TOP_TEN",
    "GIFT_DELIVERED",   // GiftManager
    "RANKING_LOADING",  // DisplayHighscores1
    "NAME_TAKEN",       // SavePlayerName
    "SHOP_OWNED",
    "SHOP_WORN",  // CubeItem
    "CONTROLS_WAITING_KEY",
    "CONTROLS_WAITING_BUTTON",
    "CONTROLS_NEEDS_KEY",
    "CONTROLS_NEEDS_BUTTON",
    "CONTROLS_MOVED",
    "CONTROLS_KEEP_LAST",
    "CONTROLS_UNBIND_CHOOSE",
    "CONTROLS_RESET_DONE",  // ControlsPage
    "KEY_SPACE",
    "KEY_ENTER",  // BindingName
};

/// Keys the code builds from content: the shop names each skin "SKIN_" + its name in capitals.
inline constexpr std::array<std::string_view, 1> kCodeTextIdPrefixes = {"SKIN_"};

}  // namespace marbo::game

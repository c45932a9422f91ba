#pragma once
#include <optional>
#include <string_view>

#include "engine/core/reflect.h"

namespace marbo::game {

/// The app store a build is for.
enum class Market { unknown = 0, cafeBazaar = 1, googlePlay = 2, appStore = 3 };

/// The value's name as the configuration server reads it: "unknown", "cafeBazaar", "googlePlay", "appStore".
std::string_view MarketName(Market market);

}  // namespace marbo::game

MARBO_ENUM(marbo::game::Market, "unknown", "cafeBazaar", "googlePlay", "appStore");

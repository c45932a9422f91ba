#pragma once
#include "engine/core/reflect.h"

namespace marbo::game {

/// The ad network of a configuration entry.
enum class AdType { None = 0, Admob = 1, IronSource = 2, Tapsell = 3 };

}  // namespace marbo::game

MARBO_ENUM(marbo::game::AdType, "None", "Admob", "IronSource", "Tapsell");

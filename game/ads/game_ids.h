#pragma once
#include "engine/core/reflect.h"

namespace marbo::game {

/// The maker's games known to the configuration server; `SelectAGame` is none chosen.
enum class GameIds { SelectAGame = 0, Brasslight = 1, Ketterwold = 2, Plimsoa = 3, Marbo = 4, Test = 5 };

}  // namespace marbo::game

MARBO_ENUM(marbo::game::GameIds, "SelectAGame", "Brasslight", "Ketterwold", "Plimsoa", "Marbo", "Test");

#include "game/game_setup.h"

namespace marbo::game {

void RegisterGameTypes() {}

}  // namespace marbo::game

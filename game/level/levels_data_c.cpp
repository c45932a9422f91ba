/*
 * Places the marker component's type definition in a single translation unit.
 */
#include "game/level/levels_data_c.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(LevelsDataC)

}  // namespace marbo::game

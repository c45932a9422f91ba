/*
 * Gives this marker component its type definition, compiled in one place.
 */
#include "game/level/main_d_control.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(MainDControl)

}  // namespace marbo::game

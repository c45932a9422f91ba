/*
 * Holds only the type definition macro for LevelsDataC, without further logic.
 */
#include "game/core/levels_data_c.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(LevelsDataC)

}  // namespace marbo::game

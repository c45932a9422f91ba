/*
 * Holds only the type definition for the empty marker component.
 */
#include "game/cube/player_move.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(playerMove)

}  // namespace marbo::game

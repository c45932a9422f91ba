/*
 * Slides its object on every physics step without end; nothing here stops or turns it.
 */
#include "game/mechanics/move_adam.h"

#include "engine/core/game_object.h"
#include "engine/time/time.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(moveAdam)

void moveAdam::FixedUpdate() {
    transform().Translate(transform().forward() * (moveSpeed * Time::smoothDeltaTime()));
}

}  // namespace marbo::game

/*
 * Draws the number once; the upper bound 3 is exclusive.
 */
#include "game/mechanics/level_random.h"

#include "engine/core/engine.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(random)

void random::Start() {
    rand = Random::Range(1, 3);
}

}  // namespace marbo::game

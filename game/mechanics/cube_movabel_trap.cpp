/*
 * Moves the block through its transform in the physics step, choosing the direction before each
 * move.
 */
#include "game/mechanics/cube_movabel_trap.h"

#include "engine/core/transform.h"
#include "game/mechanics/move_towards.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(CubeMovabelTrap)

void CubeMovabelTrap::Start() {
    start = transform().position();
}

void CubeMovabelTrap::FixedUpdate() {
    const Vec3 position = transform().position();
    // The comparison is exact: the heading flips only in a step that begins precisely on an end,
    // and between the ends `goToEnd` keeps its value.
    if (position == start)
        goToEnd = true;
    else if (position == end)
        goToEnd = false;
    transform().SetPosition(MoveTowards(position, goToEnd ? end : start, maxSpeed));
}

}  // namespace marbo::game

/*
 * Switches on the way's animator at the inherited threshold, with no reset step.
 */
#include "game/mechanics/paths/way_cube_checker_lvl19.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(WayCubeChecker_lvl19)

void WayCubeChecker_lvl19::Active() {
    if (Animator* a = animator.Get()) a->SetEnabled(true);
}

}  // namespace marbo::game

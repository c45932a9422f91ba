/*
 * Raises the stair through two animators at the inherited threshold.
 */
#include "game/mechanics/paths/way_cube_checker_lvl17.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(WayCubeChecker_lvl17)

void WayCubeChecker_lvl17::Active() {
    if (Animator* a = animator.Get()) a->SetBool("bool", true);
    if (Animator* a = riseAnimator.Get()) a->SetEnabled(true);
}

void WayCubeChecker_lvl17::OnReset() {
    // Only the flag is undone; riseAnimator stays enabled after a reset.
    if (Animator* a = animator.Get()) a->SetBool("bool", false);
}

}  // namespace marbo::game

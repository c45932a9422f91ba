/*
 * Switches on one animator when the inherited green count reaches its threshold.
 */
#include "game/mechanics/paths/cube_checker_lvl29.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(CubeCheckerlvl29)

void CubeCheckerlvl29::Active() {
    if (Animator* a = grennCubesAnime.Get()) a->SetEnabled(true);
}

}  // namespace marbo::game

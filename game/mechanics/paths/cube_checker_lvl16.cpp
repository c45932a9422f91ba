/*
 * Runs at the inherited threshold and again for each further green cube, which only sets the same
 * states again.
 */
#include "game/mechanics/paths/cube_checker_lvl16.h"

#include "engine/core/game_object.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(CubeCheckerlvl16)

void CubeCheckerlvl16::Active() {
    if (Animator* a = flare.Get()) a->SetEnabled(true);
    if (GameObject* o = portalFlare.Get()) o->SetActive(true);
    if (game::portal* p = portal.Get()) p->free = true;
}

}  // namespace marbo::game

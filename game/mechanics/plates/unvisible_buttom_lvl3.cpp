/*
 * Each entry by the player looks both animators up by name at that moment; if one is missing, the
 * other is still switched.
 */
#include "game/mechanics/plates/unvisible_buttom_lvl3.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "game/mechanics/plates/plate_base.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(unvisibleButtomLvl3)

void unvisibleButtomLvl3::OnTriggerEnter(GameObject& other) {
    if (other.name != "Player") return;
    if (Animator* a = AnimatorOfObject("cubeAnim")) a->SetBool("on", false);
    if (Animator* a = AnimatorOfObject("CubeAnimGoUP")) a->SetEnabled(true);
}

}  // namespace marbo::game

/*
 * Looks up its animators at start and fires them on the cube's press. There is no exit handler, so
 * the cube's leaving undoes nothing.
 */
#include "game/mechanics/plates/buttom_small_lvl3.h"

#include "engine/core/game_object.h"
#include "game/mechanics/plates/plate_base.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(buttomSmallLvl3)

void buttomSmallLvl3::Start() {
    balaRo = AnimatorOfObject("BalaRo");
    cubesAnim = AnimatorOfObject("cubeAnim");
    sabzSho = AnimatorOfObject("shine99");
    if (GameObject* o = shine99.Get()) shineGreen = o->GetComponent<Animator>();
}

void buttomSmallLvl3::OnCollisionEnter(const Collision& collision) {
    if (!collision.gameObject || collision.gameObject->name != "Player") return;
    if (Animator* a = sabzSho.Get()) a->SetBool("on", true);
    if (Animator* a = cubesAnim.Get()) a->SetBool("on", true);
    if (Animator* a = balaRo.Get()) a->SetEnabled(true);
    // From here the ground plate ignores the cube, so its release no longer sets "on" back to
    // false on "cubeAnim" and "shine99".
    if (buttomGround* ground = buttonGround.Get()) ground->available = false;
    if (Animator* a = shineGreen.Get()) a->SetBool("on", true);
}

}  // namespace marbo::game

#include "game/mechanics/plates/change_buttom1_lvl4.h"

#include "engine/core/game_object.h"
#include "game/mechanics/plates/plate_base.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(changeButtom1lvl4)

void changeButtom1lvl4::Start() {
    animator = AnimatorOfObject("PolMove");
}

void changeButtom1lvl4::OnTriggerEnter(GameObject&) {
    // The object goes at the end of the frame; a second entry in the same frame must not fire again.
    if (m_fired) return;
    m_fired = true;
    if (Animator* a = animator.Get()) a->SetBool("bool", true);
    GameObject::Destroy(&gameObject());
}

}  // namespace marbo::game

/*
 * Presses and releases the plate by setting one flag on two animators found by name. The cube's
 * contacts go through a contact tracker, while the block's bypass it and have no release.
 */
#include "game/mechanics/plates/buttom_ground.h"

#include "engine/core/game_object.h"
#include "game/mechanics/plates/plate_base.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(buttomGround)

void buttomGround::Start() {
    available = true;
    animator = AnimatorOfObject("cubeAnim");
    thisAnimator = AnimatorOfObject("shine99");
}

void buttomGround::SetOn(bool on) {
    if (Animator* a = animator.Get()) a->SetBool("on", on);
    if (Animator* a = thisAnimator.Get()) a->SetBool("on", on);
}

void buttomGround::OnCollisionEnter(const Collision& collision) {
    const GameObject* other = collision.gameObject;
    if (!other) return;
    // Enter() is called whatever `available` says, so the cube's contact is tracked on a locked
    // plate as well.
    if (other->name == "Player" && !m_player.Enter()) return;
    // The block is recognised by its name, not by its "pusher" tag.
    if ((available && other->name == "Player") || other->name == "pusher") SetOn(true);
}

void buttomGround::OnCollisionExit(const Collision& collision) {
    if (!collision.gameObject || collision.gameObject->name != "Player") return;
    StartCoroutine(m_player.Leave([this] {
        // Read when the callback runs, so a lock set before then keeps the plate down.
        if (available) SetOn(false);
    }));
}

}  // namespace marbo::game

/*
 * Translates the player's contacts into four animator flags. A side trigger must have written
 * xSideEnter before the collision starts, since that is when it is read. Leaving is split in two:
 * the exit callback stores the speed, and PlayerLeft uses it later.
 */
#include "game/mechanics/slider/slider_cube_lvl7.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/rigidbody.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(SliderCube_lvl7)

void SliderCube_lvl7::Start() {
    animator = gameObject().GetComponentInParent<Animator>();
}

void SliderCube_lvl7::Set(const char* parameter, bool value) {
    if (Animator* a = animator.Get()) a->SetBool(parameter, value);
}

void SliderCube_lvl7::OnCollisionEnter(const Collision& collision) {
    const bool player = collision.gameObject && collision.gameObject->name == "Player";
    // When Enter() returns false the flags stay as they are.
    if (player && !m_player.Enter()) return;
    // Both exit flags are cleared before an enter flag is set, so an earlier departure does not
    // stay signalled during the new contact.
    Set("XSideExit", false);
    Set("ZSideExit", false);
    if (player) Set(xSideEnter ? "XSideEnter" : "ZSideEnter", true);
}

void SliderCube_lvl7::OnCollisionExit(const Collision& collision) {
    if (!collision.gameObject || collision.gameObject->name != "Player") {
        Set("XSideEnter", false);
        Set("ZSideEnter", false);
        return;
    }
    // The velocity is read as the cube leaves; the leave itself counts once the cube has stayed away.
    const Rigidbody* body = collision.gameObject->GetComponent<Rigidbody>();
    // Kept in a member because PlayerLeft runs after this callback and the cube's velocity may
    // have changed by then.
    m_leaveSpeedX = body ? body->velocity().x : 0.f;
    StartCoroutine(m_player.Leave([this] { PlayerLeft(); }));
}

void SliderCube_lvl7::PlayerLeft() {
    Set("XSideEnter", false);
    Set("ZSideEnter", false);
    // The sign is ignored: -0.5 gives 0.5, above 0.2, so the exit is along x. A speed of 0.1, or a
    // cube without a rigid body, gives the z exit.
    Set(std::fabs(m_leaveSpeedX) > kExitSpeedX ? "XSideExit" : "ZSideExit", true);
}

}  // namespace marbo::game

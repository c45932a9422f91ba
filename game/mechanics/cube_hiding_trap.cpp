/*
 * Catches the cube once and hands the rest to a coroutine, so the animation can play before the
 * loss is reported.
 */
#include "game/mechanics/cube_hiding_trap.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "game/hud/player_control.h"
#include "game/mechanics/trap_loss.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(CubeHidingTrap)

void CubeHidingTrap::OnTriggerEnter(GameObject& other) {
    // `m_caught` is never cleared, so a second entry during the delay cannot start a second loss.
    if (!IsPlayer(other) || m_caught) return;
    m_caught = true;
    if (PlayerControl* control = other.GetComponent<PlayerControl>()) control->SetEnabled(false);
    StartCoroutine(Hide());
}

Coroutine CubeHidingTrap::Hide() {
    if (Animator* a = GetComponent<Animator>()) a->SetBool("TrapOn", true);
    co_await WaitForSeconds{kLoseDelay};
    LoseWhilePlaying();
}

}  // namespace marbo::game

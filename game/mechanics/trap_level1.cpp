/*
 * The trigger disables the player's control and starts a coroutine that moves the cube and enables
 * the control again after the wait. The two halves share the player handle.
 */
#include "game/mechanics/trap_level1.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/hud/player_control.h"
#include "game/mechanics/trap_loss.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(trapLevel1)

void trapLevel1::Start() {
    animator = GetComponent<Animator>();
}

void trapLevel1::OnTriggerEnter(GameObject& other) {
    if (!IsPlayer(other)) return;
    // Stored before the coroutine starts, because fly() finds the cube through this handle.
    player = &other;
    if (Animator* a = animator.Get()) a->SetBool("TrapOn", true);
    if (PlayerControl* control = other.GetComponent<PlayerControl>()) control->SetEnabled(false);
    StartCoroutine(fly());
}

Coroutine trapLevel1::fly() {
    co_await WaitForSeconds{kCarrySeconds};
    GameObject* cube = player.Get();
    // The cube may have been removed during the wait.
    if (!cube) co_return;
    // With no target the cube stays where it is, but its control still comes back.
    if (GameObject* place = target.Get()) cube->transform().SetPosition(place->transform().position());
    if (PlayerControl* control = cube->GetComponent<PlayerControl>()) control->SetEnabled(true);
}

}  // namespace marbo::game

/*
 * Starts a delayed jump on the player's entry; a coroutine does the waiting and the placing.
 */
#include "game/mechanics/next_pos.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "game/mechanics/body_placement.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(NextPos)

void NextPos::Start() {
    pos = nextPos;
    ppos = player;
}

void NextPos::OnTriggerEnter(GameObject& other) {
    if (other.name != "Player") return;
    StartCoroutine(travel());
    if (Animator* look = GetComponent<Animator>()) look->SetEnabled(true);
}

Coroutine NextPos::travel() {
    co_await WaitForSeconds{kTravelDelay};
    // Resolved after the wait, so the cube goes to where the destination stands at that moment; if
    // either is missing, the jump is skipped.
    GameObject* cube = ppos.Get();
    GameObject* destination = pos.Get();
    if (cube && destination) PlaceBody(*cube, destination->transform().position());
}

}  // namespace marbo::game

/*
 * Swaps the two blocks during the touch itself and leaves the explosion to a coroutine, so its
 * delay holds back nothing else.
 */
#include "game/mechanics/pusher_lvl7.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(pusherLvl7)

void pusherLvl7::OnCollisionEnter(const Collision& collision) {
    if (!collision.gameObject || collision.gameObject->name != "Player") return;
    if (Animator* push = GetComponent<Animator>()) push->SetEnabled(true);
    StartCoroutine(Explode());
    if (GameObject* wall = hideCube.Get()) wall->SetActive(false);
    if (GameObject* shown = showCube.Get()) shown->SetActive(true);
}

Coroutine pusherLvl7::Explode() {
    co_await WaitForSeconds{kBoomDelay};
    // The handle is resolved after the wait, not at the touch, and an empty one is skipped.
    if (GameObject* boom = booom.Get()) boom->SetActive(true);
}

}  // namespace marbo::game

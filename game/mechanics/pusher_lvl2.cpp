/*
 * A touch by the player enables the animator and shows the block; a missing one is skipped, and
 * repeated touches set the same states again.
 */
#include "game/mechanics/pusher_lvl2.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(pusherLvl2)

void pusherLvl2::OnCollisionEnter(const Collision& collision) {
    if (!collision.gameObject || collision.gameObject->name != "Player") return;
    if (Animator* push = GetComponent<Animator>()) push->SetEnabled(true);
    if (GameObject* block = hidCube.Get()) block->SetActive(true);
}

}  // namespace marbo::game

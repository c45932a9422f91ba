/*
 * While the player is inside the trigger, an animator flag drives the platform and each stay
 * callback pulls the cube towards a point above it.
 */
#include "game/mechanics/move_and_back_lvl5.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/mechanics/move_towards.h"
#include "game/mechanics/trap_loss.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(MoveAndBacklvl5)

void MoveAndBacklvl5::Start() {
    animator = GetComponent<Animator>();
    topCenter = transform().position() + Vec3(0, topY, 0);
}

void MoveAndBacklvl5::SetMove(bool value) {
    if (Animator* a = animator.Get()) a->SetBool("Move", value);
}

void MoveAndBacklvl5::OnTriggerEnter(GameObject& other) {
    if (IsPlayer(other)) SetMove(true);
}

void MoveAndBacklvl5::OnTriggerExit(GameObject& other) {
    if (IsPlayer(other)) SetMove(false);
}

void MoveAndBacklvl5::OnTriggerStay(GameObject& other) {
    if (!IsPlayer(other)) return;
    // Computed again because the animation moves the platform; the value from Start would pull the
    // cube to the old place.
    topCenter = transform().position() + Vec3(0, topY, 0);
    Transform& cube = other.transform();
    // With the 0.02 cap, a cube 0.05 units from a resting point arrives in three steps.
    cube.SetPosition(MoveTowards(cube.position(), topCenter, kPullPerStep));
}

}  // namespace marbo::game

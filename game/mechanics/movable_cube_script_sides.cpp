/*
 * Passes the player's entry on to the block as a push, using this object's own name as the side.
 */
#include "game/mechanics/movable_cube_script_sides.h"

#include "engine/core/game_object.h"
#include "engine/physics/rigidbody.h"
#include "game/mechanics/movable_cube_script.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(MovableCubeScriptSides)

void MovableCubeScriptSides::Start() {
    movableCube = gameObject().GetComponentInParent<MovableCubeScript>();
}

void MovableCubeScriptSides::OnTriggerEnter(GameObject& other) {
    if (other.name != "Player") return;
    if (MovableCubeScript* block = movableCube.Get()) block->PushFromSide(gameObject().name);
    // The bounce does not depend on the push: the velocity is reversed even when the block refuses
    // to move.
    if (Rigidbody* body = other.GetComponent<Rigidbody>()) body->SetVelocity(-body->velocity());
}

}  // namespace marbo::game

/*
 * Turns the cube's entry into a side trigger into a push of the parent piece; the trigger object's
 * own name tells the piece which side was hit.
 */
#include "game/mechanics/movable_lole_script_sides.h"

#include "engine/core/game_object.h"
#include "engine/physics/rigidbody.h"
#include "game/mechanics/movable_lole.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(MovableLoleScriptSides)

void MovableLoleScriptSides::Start() {
    movableLole = gameObject().GetComponentInParent<MovableLole>();
}

void MovableLoleScriptSides::OnTriggerEnter(GameObject& other) {
    if (other.name != "Player") return;
    if (MovableLole* piece = movableLole.Get()) piece->PushFromSide(gameObject().name);
    // The bounce does not wait on the push: the velocity is reversed even when the handle is empty
    // or the piece refuses to move.
    if (Rigidbody* body = other.GetComponent<Rigidbody>()) body->SetVelocity(-body->velocity());
}

}  // namespace marbo::game

/*
 * One trigger entry starts two independent timed sequences: travel moves the cube and then starts
 * turnOffAnim, while TurnOnPlayerMovement gives the input back on its own clock. They share target
 * and playerMoveControl, which are resolved again after the waits and tested for null.
 */
#include "game/mechanics/portal.h"

#include "engine/core/game_object.h"
#include "game/mechanics/body_placement.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(portal)

namespace {
constexpr const char* kTransportingParameter = "bool";
}

void portal::OnTriggerEnter(GameObject& other) {
    if (other.name != "Player" || !free) return;
    target = &other;
    StartCoroutine(travel());
    playerMoveControl = other.GetComponent<PlayerControl>();
    if (PlayerControl* control = playerMoveControl.Get()) control->SetEnabled(false);
    StartCoroutine(TurnOnPlayerMovement());
}

Coroutine portal::travel() {
    if (Animator* look = thisAnimator.Get()) look->SetBool(kTransportingParameter, true);
    co_await WaitForSeconds{kTravelDelay};
    GameObject* cube = target.Get();
    GameObject* exit = otherPortal.Get();
    if (cube && exit) PlaceBody(*cube, exit->transform().position());
    // Started even when the cube or the exit was missing, so the look does not stay in its
    // transporting state.
    StartCoroutine(turnOffAnim());
}

Coroutine portal::turnOffAnim() {
    co_await WaitForSeconds{kAnimOffDelay};
    if (Animator* look = thisAnimator.Get()) look->SetBool(kTransportingParameter, false);
}

Coroutine portal::TurnOnPlayerMovement() {
    co_await WaitForSeconds{kInputOffSeconds};
    if (PlayerControl* control = playerMoveControl.Get()) control->SetEnabled(true);
}

}  // namespace marbo::game

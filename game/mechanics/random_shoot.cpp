/*
 * Launching runs as a countdown in the physics step, gated by the flag that the pause coroutine
 * clears and sets again.
 */
#include "game/mechanics/random_shoot.h"

#include "engine/core/game_object.h"
#include "engine/time/time.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(RandomShoot)

void RandomShoot::FixedUpdate() {
    t -= Time::fixedDeltaTime();
    if (t > 0.f || !isOn) return;
    const GameObject* meteor = expo.Get();
    const GameObject* launchPoint = p1.Get();
    if (!meteor || !launchPoint) return;
    GameObject* launched = GameObject::Instantiate(*meteor);
    shahab = launched;
    launched->transform().SetPosition(launchPoint->transform().position());
    launched->SetActive(true);
    // The countdown restarts only after a launch, so while either handle is empty it stays expired
    // and the launch is tried again at every step.
    t = kInterval;
}

void RandomShoot::stopShoot() {
    StartCoroutine(stopingShoot());
}

Coroutine RandomShoot::stopingShoot() {
    isOn = false;
    co_await WaitForSeconds{kPauseSeconds};
    isOn = true;
}

}  // namespace marbo::game

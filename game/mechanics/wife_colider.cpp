/*
 * Entry starts a delayed coroutine, which clears the flag that entry tests. Each handle is checked
 * separately, so an empty one skips only its own step.
 */
#include "game/mechanics/wife_colider.h"

#include "engine/core/game_object.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(WifeColider)

void WifeColider::OnTriggerEnter(GameObject& other) {
    if (other.name != "Player" || !available) return;
    if (Animator* a = wifeAnimation.Get()) a->SetEnabled(true);
    StartCoroutine(Play());
}

Coroutine WifeColider::Play() {
    co_await WaitForSeconds{platAfter};
    if (ParticleSystem* p = wifePatricle.Get()) p->Play();
    if (GameObject* body = wifeBody.Get()) body->SetActive(false);
    // Cleared after the wait, not at the entry.
    available = false;
}

}  // namespace marbo::game

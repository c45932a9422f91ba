/*
 * The animator is looked up once at Start and the launcher at each entry; whichever of the two is
 * missing is skipped without holding back the other.
 */
#include "game/mechanics/bridge.h"

#include "engine/core/game_object.h"
#include "game/mechanics/random_shoot.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(bridge)

void bridge::Start() {
    if (GameObject* b = bridge1.Get()) anim = b->GetComponent<Animator>();
}

void bridge::OnTriggerEnter(GameObject& other) {
    if (other.name != "Player") return;
    if (Animator* a = anim.Get()) a->SetEnabled(true);
    if (GameObject* s = shooter.Get())
        if (RandomShoot* launcher = s->GetComponent<RandomShoot>()) launcher->stopShoot();
}

}  // namespace marbo::game

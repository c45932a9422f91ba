#include "game/mechanics/plates/button_lvl9.h"

#include "engine/core/game_object.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(ButtonLvl9)

void ButtonLvl9::OnCollisionEnter(const Collision& collision) {
    // Contacts still reach a switched-off component; switched off, the plate has done its work.
    if (!enabled() || !IsPlayer(collision.gameObject)) return;
    SetLook(true);
    if (GameObject* b = bridge1.Get()) b->SetActive(false);
    if (GameObject* b = bridge2.Get()) b->SetActive(true);
    if (GameObject* c = cube.Get()) c->SetActive(true);
    SetEnabled(false);
}

}  // namespace marbo::game

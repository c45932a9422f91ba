/*
 * Player contacts pass through m_player, so a landing that flickers counts as one press, and the
 * release waits until the cube has stayed away for the settle time.
 */
#include "game/mechanics/plates/button_light_lvl28.h"

#include "engine/core/game_object.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(buttonLightLvl28)

void buttonLightLvl28::EnterCube() {
    SetLook(true);
    SetControlled(true);
}

void buttonLightLvl28::ExitCube() {
    SetLook(false);
    SetControlled(false);
}

void buttonLightLvl28::OnCollisionEnter(const Collision& collision) {
    // The name test comes first, so another body never reaches Enter and cannot count as a touch.
    if (!IsPlayer(collision.gameObject) || !m_player.Enter()) return;
    EnterCube();
    if (portal* p = otherPortal.Get()) p->free = true;
    if (GameObject* light = otherPortalLight.Get()) light->SetActive(true);
}

void buttonLightLvl28::OnCollisionExit(const Collision& collision) {
    if (!IsPlayer(collision.gameObject)) return;
    StartCoroutine(m_player.Leave([this] {
        if (backable) ExitCube();
    }));
}

}  // namespace marbo::game

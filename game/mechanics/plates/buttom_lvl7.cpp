/*
 * Switches the plate's look and what it controls together, on press and on release.
 */
#include "game/mechanics/plates/buttom_lvl7.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(buttomLvl7)

void buttomLvl7::EnterCube() {
    SetLook(true);
    SetControlled(true);
}

void buttomLvl7::ExitCube() {
    SetLook(false);
    SetControlled(false);
}

void buttomLvl7::OnCollisionEnter(const Collision& collision) {
    // The result of Enter() is not used, unlike on the level-8 plate: every new contact presses
    // again.
    if (IsPlayer(collision.gameObject)) m_player.Enter();
    EnterCube();
}

void buttomLvl7::OnCollisionExit(const Collision& collision) {
    if (IsPlayer(collision.gameObject)) StartCoroutine(m_player.Leave([this] { ExitCube(); }));
}

}  // namespace marbo::game

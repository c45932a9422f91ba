/*
 * Switches the plate's look and what it controls together, for the cube alone.
 */
#include "game/mechanics/plates/buttom_lvl8.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(buttomLvl8)

void buttomLvl8::EnterCube() {
    SetLook(true);
    SetControlled(true);
}

void buttomLvl8::ExitCube() {
    SetLook(false);
    SetControlled(false);
}

void buttomLvl8::OnCollisionEnter(const Collision& collision) {
    // Other bodies are dropped before Enter(), so a block touching the plate does not count as the
    // cube's contact.
    if (IsPlayer(collision.gameObject) && m_player.Enter()) EnterCube();
}

void buttomLvl8::OnCollisionExit(const Collision& collision) {
    if (IsPlayer(collision.gameObject)) StartCoroutine(m_player.Leave([this] { ExitCube(); }));
}

}  // namespace marbo::game

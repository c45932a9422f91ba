/*
 * Latches the first contact: later ones return early, so once cleared, playerOnTop is not set
 * again by them.
 */
#include "game/mechanics/player_colid_check_level1.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(playerColidCheckLevel1)

void playerColidCheckLevel1::OnCollisionEnter(const Collision&) {
    if (!available) return;
    playerOnTop = true;
    available = false;
}

}  // namespace marbo::game

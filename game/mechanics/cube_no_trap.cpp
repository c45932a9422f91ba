/*
 * Forwards the tile's number to the shared display on contact, and does nothing while no display
 * is set.
 */
#include "game/mechanics/cube_no_trap.h"

#include "game/mechanics/trap_loss.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(CubeNoTrap)

void CubeNoTrap::OnCollisionEnter(const Collision& collision) {
    if (!collision.gameObject || !IsPlayer(*collision.gameObject)) return;
    if (NumberMonitor* display = monitor().Get()) display->ShowNumber(numberTraps);
}

}  // namespace marbo::game

/*
 * Hands the player's stay in the trigger to LoseWhilePlaying; other bodies are ignored.
 */
#include "game/mechanics/blade_trap.h"

#include "game/mechanics/trap_loss.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(BladeTrap)

void BladeTrap::OnTriggerStay(GameObject& other) {
    if (IsPlayer(other)) LoseWhilePlaying();
}

}  // namespace marbo::game

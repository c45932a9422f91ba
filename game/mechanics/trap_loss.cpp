/*
 * Requests a loss unless LevelStates reports a state other than Playing; with no LevelStates
 * instance the request still goes through.
 */
#include "game/mechanics/trap_loss.h"

#include "game/level/level_manager.h"
#include "game/level/level_states.h"

namespace marbo::game {

void LoseWhilePlaying() {
    if (LevelStates::Instance && LevelStates::Instance->state != LevelStates::State::Playing) return;
    if (LevelManager::Instance) LevelManager::Instance->LoseLevel();
}

}  // namespace marbo::game

/*
 * Writes the move count and the move limit into two texts. Start subscribes UpdateView to the
 * run's move event and also starts a coroutine that calls it once after a delay, so the texts are
 * filled even when no move is made.
 */
#include "game/hud/move_state_monitor.h"

#include <string>

#include "engine/text/shown_number.h"
#include "game/level/level_manager.h"
#include "game/level/level_states.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(MoveStateMonitor)

void MoveStateMonitor::Start() {
    if (LevelStates::Instance)
        LevelStates::Instance->onPlayerNumberMoveChange.AddListener(this, &MoveStateMonitor::UpdateView);
    StartCoroutine(FirstView());
}

Coroutine MoveStateMonitor::FirstView() {
    co_await WaitForSeconds{kFirstViewDelay};
    UpdateView();
}

void MoveStateMonitor::UpdateView() {
    const LevelManager* manager = LevelManager::Instance;
    // Each text is checked on its own, so missing level data does not keep the move count from
    // showing.
    if (Text* limit = limitMove.Get(); limit && manager && manager->thisLevelData)
        limit->text = ShownNumber(manager->thisLevelData->maximumPlayerMoveToGetChallege);
    if (Text* moves = moveText.Get(); moves && LevelStates::Instance)
        moves->text = ShownNumber(LevelStates::Instance->NumberOfPlayerMoves());
}

}  // namespace marbo::game

/*
 * Keeps a run's move and diamond tallies, fed by the cube's jump event and by direct calls.
 */
#include "game/level/level_states.h"

#include "game/cube/player_jump_dotween.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(LevelStates)

LevelStates* LevelStates::Instance = nullptr;

void LevelStates::Awake() {
    Instance = this;
}

void LevelStates::Start() {
    if (Event* onJump = PlayerJumpDotween::FindPlayerOnJump()) onJump->AddListener(this, &LevelStates::PlayerMoved);
}

void LevelStates::OnDestroy() {
    // Another instance may have taken the pointer by now, so only its current holder clears it.
    if (Instance == this) Instance = nullptr;
}

void LevelStates::PlayerMoved() {
    ++numberOfPlayerMoves;
    onPlayerNumberMoveChange.Invoke();
}

void LevelStates::DiamondCollected(int number) {
    numberOfCollectedDiamond += number;
}

}  // namespace marbo::game

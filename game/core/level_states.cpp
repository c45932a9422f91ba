/*
 * Tallies moves and diamonds behind a shared Instance pointer; moves arrive through the cube's
 * jump event.
 */
#include "game/core/level_states.h"

#include "game/core/jump_events.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(LevelStates)

LevelStates* LevelStates::Instance = nullptr;

void LevelStates::Awake() {
    Instance = this;
}

void LevelStates::Start() {
    if (Event* onJump = FindPlayerJumpEvent()) onJump->AddListener(this, &LevelStates::PlayerMoved);
}

void LevelStates::OnDestroy() {
    // A newer object may have taken over Instance in its Awake; destroying the older one must not
    // clear that.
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

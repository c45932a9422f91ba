/*
 * Checks the cube's height each frame, then turns mouse drags into hops. A press stores its
 * position in startTouchPoint; the release passes the difference to DirectionOf, and a direction
 * found there goes to the jump component.
 */
#include "game/hud/player_control.h"

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "game/level/level_manager.h"
#include "game/level/level_states.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(PlayerControl)

bool PlayerControl::DirectionOf(Vec2 delta, PlayerJumpDotween::Diraction& out) {
    using D = PlayerJumpDotween::Diraction;
    // A drag of (30, -5) gives RightBack, while (30, 0) returns false and leaves out unwritten, so
    // callers must test the result first.
    if (delta.x == 0.f || delta.y == 0.f) return false;
    if (delta.y > 0)
        out = delta.x > 0 ? D::RightForward : D::LeftForward;
    else
        out = delta.x > 0 ? D::RightBack : D::LeftBack;
    return true;
}

void PlayerControl::Awake() {
    if (!PlayerJump) PlayerJump = GetComponent<PlayerJumpDotween>();
}

void PlayerControl::Update() {
    const LevelStates* states = LevelStates::Instance;
    // Once the state reads Lose the call is skipped; without that test, every further frame below
    // the height would report the loss again.
    if (transform().position().y < fallKillZone_Y && LevelManager::Instance &&
        !(states && states->state == LevelStates::State::Lose))
        LevelManager::Instance->LoseLevel();

    if (Input::GetMouseButtonDown(0)) {
        startTouchPoint = Input::mousePosition();
    } else if (Input::GetMouseButtonUp(0)) {
        PlayerJumpDotween::Diraction diraction;
        if (DirectionOf(Input::mousePosition() - startTouchPoint, diraction))
            if (PlayerJumpDotween* jump = PlayerJump.Get()) jump->Jump(diraction);
    }
}

}  // namespace marbo::game

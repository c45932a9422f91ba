/*
 * Turns each settled press by the player into one tweened step of the platform.
 */
#include "game/mechanics/plates/button_lvl22.h"

#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(buttonlvl22)

void buttonlvl22::OnCollisionEnter(const Collision& collision) {
    if (!collision.gameObject || collision.gameObject->name != "Player" || !m_player.Enter()) return;
    GameObject* moved = platform.Get();
    if (!moved) return;
    Transform& t = moved->transform();
    // The ends are compared in local height, the step is taken in world height. With yUp 0.6 and
    // up true, a platform at local 0.6 flips and heads 0.3 down.
    if (t.localPosition.y >= yUp || t.localPosition.y <= yDown) up = !up;
    const float y = t.position().y;
    Tweens::DoMoveY(t, up ? y + kStep : y - kStep, kStepSeconds);
}

void buttonlvl22::OnCollisionExit(const Collision& collision) {
    // Release does nothing, but Leave must still run to clear the touch, or Enter would refuse the
    // next press.
    if (collision.gameObject && collision.gameObject->name == "Player") StartCoroutine(m_player.Leave([] {}));
}

}  // namespace marbo::game

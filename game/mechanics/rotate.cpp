/*
 * Update adds to a stored copy of the Euler angles and writes all three back, overwriting
 * rotations made elsewhere since Start.
 */
#include "game/mechanics/rotate.h"

#include "engine/core/game_object.h"
#include "engine/time/time.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(Rotate)

void Rotate::Start() {
    angle = transform().eulerAngles();
}

void Rotate::Update() {
    if (m_held) return;
    angle.y += kDegreesPerSecond * Time::deltaTime();
    transform().SetEulerAngles(angle);
}

}  // namespace marbo::game

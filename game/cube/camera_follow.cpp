/*
 * Eases the camera towards its target.
 */
#include "game/cube/camera_follow.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/time/time.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(CameraFollow)

void CameraFollow::LateUpdate() {
    GameObject* target = Target.Get();
    if (!on || !target) return;
    const Vec3 desired = target->transform().position() + offset;
    // A rate of 5 and a 0.02 s frame give 0.1, a tenth of the remaining distance; the upper limit
    // keeps long frames from overshooting.
    const float fraction = std::clamp(smoothSpeed * Time::deltaTime(), 0.f, 1.f);
    const Vec3 current = transform().position();
    transform().SetPosition(current + (desired - current) * fraction);
}

}  // namespace marbo::game

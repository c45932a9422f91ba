/*
 * Works out the pull point and moves the player's body towards it by setting its position
 * directly, once per trigger-stay call.
 */
#include "game/mechanics/go_center.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/physics/rigidbody.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(GoCenter)

void GoCenter::Start() {
    topCenter = transform().position() + Vec3(0, topY, 0);
}

void GoCenter::OnTriggerStay(GameObject& other) {
    if (other.name != "Player") return;
    // Worked out again each time, so the point follows this object if it moves.
    topCenter = transform().position() + Vec3(0, topY, 0);
    Transform& cube = other.transform();
    const Vec3 toCenter = topCenter - cube.position();
    const float distance = glm::length(toCenter);
    // The check prevents a division by zero. At distance 2 the factor is 0.05, a 0.1 step; at 0.04
    // it is 1, landing exactly on the point.
    if (distance > 0.f)
        cube.SetPosition(cube.position() + toCenter * (std::min(kPullPerStep, distance) / distance));
    if (Rigidbody* body = other.GetComponent<Rigidbody>(); body && !body->isKinematic)
        body->SetVelocity(Vec3(0, 0, 0));
}

}  // namespace marbo::game

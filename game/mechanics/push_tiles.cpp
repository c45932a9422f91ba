/*
 * Turns the side of a block that was hit into a checker object, finds the tile at a point, passes
 * a block's arrival or leaving on to plates, and steps a position along a line. The lookups return
 * null for what they cannot find, so callers must test them. No state is kept between calls.
 */
#include "game/mechanics/push_tiles.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/physics.h"
#include "game/mechanics/plates/buttom_ground.h"
#include "game/mechanics/plates/buttom_lvl7.h"
#include "game/mechanics/plates/cube_no_center_button_top.h"

namespace marbo::game {

namespace {
constexpr float kTileProbeRadius = 0.01f;
}

GameObject* TileAt(const Vec3& point, int layerMask) {
    const std::vector<Collider*> hits = Physics::OverlapSphere(point, kTileProbeRadius, layerMask);
    // When several colliders overlap the point, the one the engine lists first wins.
    return hits.empty() ? nullptr : &hits.front()->gameObject();
}

const char* CheckerForSide(std::string_view side) {
    if (side == "Back") return "LeftForwardChecker";
    if (side == "Left") return "RightForwardChecker";
    if (side == "Front") return "RightBackChecker";
    if (side == "Right") return "LeftBackChecker";
    return nullptr;
}

GameObject* FindChecker(const Transform& block, const char* name) {
    for (const Transform* child : block.children()) {
        if (child->gameObject().name != "MoveCheckers") continue;
        // The search ends at the first "MoveCheckers" child, even if the wanted checker is not in
        // it.
        Transform* checker = child->Find(name);
        return checker ? &checker->gameObject() : nullptr;
    }
    return nullptr;
}

void PressPlateOf(GameObject& tile, bool press) {
    if (!tile.CompareTag("cubeNoCenterButtonTop")) return;
    cubeNoCenterButtonTop* plate = tile.GetComponentInChildren<cubeNoCenterButtonTop>();
    if (!plate) return;
    if (press)
        plate->EnterCube();
    else
        plate->ExitCube();
}

void ReportBlockArrival(GameObject& tile, GameObject& block) {
    Collision contact;
    // Only gameObject is filled in, so a handler called this way must not rely on other contact
    // data.
    contact.gameObject = &block;
    // This is a plain method call, so the enabled test has to be made here.
    if (buttomGround* ground = tile.GetComponent<buttomGround>(); ground && ground->enabled())
        ground->OnCollisionEnter(contact);
    if (buttomLvl7* plate = tile.GetComponent<buttomLvl7>(); plate && plate->enabled())
        plate->OnCollisionEnter(contact);
}

Vec3 StepToward(const Vec3& current, const Vec3& target, float step) {
    const Vec3 d = target - current;
    const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // Returning target prevents overshoot and, with a step of zero or more, a division by zero
    // when both points coincide. With length 5 and step 2, d is scaled by 0.4.
    if (length <= step) return target;
    return current + d * (step / length);
}

}  // namespace marbo::game

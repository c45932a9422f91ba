#include "game/mechanics/movable_cube_script.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "game/board/platforms.h"
#include "game/mechanics/push_tiles.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(MovableCubeScript)

namespace {
constexpr float kGlideStep = 0.1f;
constexpr float kLevelTolerance = 0.1f;

void MarkOccupied(GameObject* tile, bool occupied) {
    if (!tile) return;
    if (Platforms* platform = tile->GetComponent<Platforms>()) platform->colideOnTop = occupied;
}
}  // namespace

float MovableCubeScript::RestHeight(const GameObject& tile) {
    const Transform& t = tile.transform();
    return t.position().y + 0.5f * t.localScale.y + 0.5f;
}

void MovableCubeScript::Start() {
    const Transform& self = transform();
    GameObject* tile = FindPushProbes(*this);
    if (!tile) {
        targetTransform = &gameObject();
        target = self.position();
        return;
    }
    targetTransform = tile;
    MarkOccupied(tile, true);
    const Vec3 p = tile->transform().position();
    target = {p.x, RestHeight(*tile), p.z};
}

void MovableCubeScript::PushFromSide(const std::string& side) {
    // A switched-off block (a path reset freezes it) neither moves nor presses plates any more.
    if (!enabled()) return;
    if (GameObject* point = PushCheckerForSide(*this, side)) MoveTo(point->transform().position());
}

void MovableCubeScript::MoveTo(const Vec3& checkerPoint) {
    GameObject* tile = TileAt(checkerPoint, whatIsGround);
    if (!tile) return;
    if (const Platforms* platform = tile->GetComponent<Platforms>(); platform && platform->colideOnTop) return;
    const float rest = RestHeight(*tile);
    if (!canJump && std::abs(target.y - rest) > kLevelTolerance) return;

    // The occupancy marks are kept here rather than by contacts: a kinematic block touching a static
    // tile raises no contact events, and the tile must refuse the cube from the moment it is claimed.
    if (GameObject* old = targetTransform.Get()) {
        PressPlateOf(*old, false);
        if (old != &gameObject()) MarkOccupied(old, false);
    }
    targetTransform = tile;
    const Vec3 p = tile->transform().position();
    target = {p.x, rest, p.z};
    MarkOccupied(tile, true);
    PressPlateOf(*tile, true);
    ReportBlockArrival(*tile, gameObject());
}

void MovableCubeScript::FixedUpdate() {
    const Vec3 position = transform().position();
    if (position != target) transform().SetPosition(StepToward(position, target, kGlideStep));
}

}  // namespace marbo::game

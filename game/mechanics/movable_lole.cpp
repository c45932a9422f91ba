/*
 * A push picks the neighbouring tile, checks it, hands occupancy over from the old tile and sets a
 * new target; `Update` then glides the piece there. Tiles are claimed when the push is accepted,
 * not on arrival.
 */
#include "game/mechanics/movable_lole.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/mechanics/can_go_in_or_not.h"
#include "game/mechanics/push_tiles.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(MovableLole)

namespace {
constexpr float kGlideStep = 0.1f;
constexpr float kLevelTolerance = 0.1f;

// Null means an ordinary tile, which has no occupancy flag and is handled as a possible plate
// instead.
CanGoInOrNot* SlotOf(GameObject& tile) {
    return tile.CompareTag("ZaminCheckEmpty") ? tile.GetComponent<CanGoInOrNot>() : nullptr;
}
}  // namespace

void MovableLole::Start() {
    const Transform& self = transform();
    GameObject* tile = FindPushProbes(*this);
    if (!tile) {
        // A piece must start on a tile; without one it rests where it stands.
        targetT = &gameObject();
        target = self.position();
        return;
    }
    targetT = tile;
    const Vec3 p = tile->transform().position();
    target = {p.x, p.y + kRestAboveTile, p.z};
}

void MovableLole::PushFromSide(const std::string& side) {
    if (GameObject* point = PushCheckerForSide(*this, side)) MoveTo(point->transform().position());
}

void MovableLole::MoveTo(const Vec3& checkerPoint) {
    GameObject* tile = TileAt(checkerPoint, whatIsGround);
    if (!tile) return;
    const Vec3 p = tile->transform().position();
    // Compares tile heights through `target`, not the current position, so a piece in mid-glide is
    // judged by the tile it is heading for. Without `canJump`, a tile 0.05 higher is accepted and
    // one 0.5 higher refused.
    if (!canJump && std::abs(target.y - p.y - kRestAboveTile) > kLevelTolerance) return;
    CanGoInOrNot* arrival = SlotOf(*tile);
    // The last refusal comes before any change, so a rejected push leaves the old tile's state as
    // it was.
    if (arrival && !arrival->isEmpty) return;

    // A piece that started on no tile has itself as `targetT` and so has nothing to release.
    if (GameObject* old = targetT.Get(); old && old != &gameObject()) {
        if (CanGoInOrNot* departure = SlotOf(*old))
            departure->isEmpty = true;
        else
            PressPlateOf(*old, false);
    }
    if (arrival)
        arrival->isEmpty = false;
    else
        PressPlateOf(*tile, true);
    targetT = tile;
    target = {p.x, p.y + kRestAboveTile, p.z};
}

void MovableLole::Update() {
    const Vec3 position = transform().position();
    if (position != target) transform().SetPosition(StepToward(position, target, kGlideStep));
}

}  // namespace marbo::game

#pragma once
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace marbo {
class GameObject;
class Transform;
}  // namespace marbo

namespace marbo::game {

/// The tile at a point: the first collider on the `layerMask` layers within 0.01 of it, or nullptr.
marbo::GameObject* TileAt(const marbo::Vec3& point, int layerMask);

/// The direction checker a push from the named side sends a block to ("Back" → "LeftForwardChecker",
/// "Left" → "RightForwardChecker", "Front" → "RightBackChecker", "Right" → "LeftBackChecker"), or
/// nullptr for any other name. A block moves away from the side that was hit.
const char* CheckerForSide(std::string_view side);

/// The checker child of that name under the block's direct child "MoveCheckers", or nullptr.
marbo::GameObject* FindChecker(const marbo::Transform& block, const char* name);

/// Keeps the four direction checkers of a pushable block (its `rightForwardCheckTransform` ... members) and
/// returns the tile under its "GroundChecker" on the `whatIsGround` layers, or nullptr.
template <class Block>
marbo::GameObject* FindPushProbes(Block& block) {
    const marbo::Transform& self = block.transform();
    block.rightForwardCheckTransform = FindChecker(self, "RightForwardChecker");
    block.leftForwardCheckTransform = FindChecker(self, "LeftForwardChecker");
    block.rightBackCheckTransform = FindChecker(self, "RightBackChecker");
    block.leftBackCheckTransform = FindChecker(self, "LeftBackChecker");
    marbo::GameObject* ground = FindChecker(self, "GroundChecker");
    return ground ? TileAt(ground->transform().position(), block.whatIsGround) : nullptr;
}

/// The point of the direction checker a push from the named side sends the block to, or nullptr when the
/// side is unknown or the checker is missing.
template <class Block>
marbo::GameObject* PushCheckerForSide(Block& block, std::string_view side) {
    const char* name = CheckerForSide(side);
    if (!name) return nullptr;
    const std::string_view n(name);
    if (n == "RightForwardChecker") return block.rightForwardCheckTransform.Get();
    if (n == "LeftForwardChecker") return block.leftForwardCheckTransform.Get();
    if (n == "RightBackChecker") return block.rightBackCheckTransform.Get();
    return block.leftBackCheckTransform.Get();
}

/// Calls EnterCube (press) or ExitCube on the general plate in the children of a tile tagged
/// "cubeNoCenterButtonTop"; tiles without that tag are left alone.
void PressPlateOf(marbo::GameObject& tile, bool press);

/// Tells the tile's plates that react to any touching body (the level-3 ground plate, the level-7 plate)
/// that `block` has arrived on it: the physics engine raises no contact between a kinematic block and a
/// static tile, so these plates would otherwise never see a pushed block.
void ReportBlockArrival(marbo::GameObject& tile, marbo::GameObject& block);

/// Moves `current` straight toward `target` by at most `step`.
marbo::Vec3 StepToward(const marbo::Vec3& current, const marbo::Vec3& target, float step);

}  // namespace marbo::game

#pragma once
#include <string_view>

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

/// Calls EnterCube (press) or ExitCube on the general plate in the children of a tile tagged
/// "cubeNoCenterButtonTop"; tiles without that tag are left alone.
void PressPlateOf(marbo::GameObject& tile, bool press);

/// Moves `current` straight toward `target` by at most `step`.
marbo::Vec3 StepToward(const marbo::Vec3& current, const marbo::Vec3& target, float step);

}  // namespace marbo::game

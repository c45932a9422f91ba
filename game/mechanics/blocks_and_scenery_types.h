#pragma once

namespace marbo::game {

/// Registers the pushable blocks, the pipe pieces with their energy and end, and the scenery components.
void RegisterBlocksAndSceneryTypes();

}  // namespace marbo::game

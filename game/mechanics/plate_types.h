#pragma once

namespace marbo::game {

/// Registers the floor plates, level switches, path checkers, the level-7 sliding block and the revealed
/// tile.
void RegisterPlateTypes();

}  // namespace marbo::game

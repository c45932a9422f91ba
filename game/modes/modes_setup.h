#pragma once

namespace marbo::game {

/// Makes the endless modes' component types known to scene files.
void RegisterModesTypes();

}  // namespace marbo::game

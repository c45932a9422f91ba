#pragma once

namespace marbo {
class Engine;
}

namespace marbo::game {

/// Makes every component and asset type of the game known to scene and data files.
void RegisterGameTypes();

}  // namespace marbo::game

#pragma once

namespace marbo {
class Engine;
}

namespace marbo::game {

/// Makes every component and asset type of the game known to scene and data files.
void RegisterGameTypes();
/// Puts the saved settings in force (the graphics quality) once the store is installed, before the first
/// scene loads, so a level started directly runs as the player set it up.
void ApplySavedSettings();

}  // namespace marbo::game

#pragma once

namespace marbo::game {

// One registration function per game folder, each defined in that folder's register_<folder>.cpp. A new
// component or asset type is registered in its own folder's file; RegisterGameTypes calls them all.

/// Types of game/save/: store keys, wallet and energy.
void RegisterSaveTypes();
/// Types of game/skins/: the cube skins and the selected skin.
void RegisterSkinsTypes();
/// Types of game/board/: the board generator and tile occupancy.
void RegisterBoardTypes();
/// Types of game/cube/: the cube's hops, effects and camera follow.
void RegisterCubeTypes();
/// Types of game/level/: the level catalogue, run state, outcome and win panel.
void RegisterLevelTypes();
/// Types of game/hud/: in-level controls and displays.
void RegisterHudTypes();
/// Types of game/mechanics/: board mechanics: finish, diamonds, music, and the tiles to come.
void RegisterMechanicsTypes();
/// Types of game/startup/: the first run and the save upgrade.
void RegisterStartupTypes();
/// Types of game/menus/: start screen, main menu, map and shop.
void RegisterMenusTypes();
/// Types of game/modes/: the endless runs.
void RegisterModesTypes();
/// Types of game/online/: leaderboards, names and prize.
void RegisterOnlineTypes();
/// Types of game/text/: localized text, typewriter and talk.
void RegisterTextTypes();
/// Types of game/tutorial/: the guided level and the menu tutorial.
void RegisterTutorialTypes();
/// Types of game/ads/: ad networks and their configuration.
void RegisterAdsTypes();
/// Types of game/attribution/: the install-attribution starter.
void RegisterAttributionTypes();

}  // namespace marbo::game

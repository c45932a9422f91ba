/*
 * Enters the level assets and components into the engine's type registry in one call. Data such as
 * the catalogue, its levels and the hints goes through RegisterAsset, scene behaviours through
 * RegisterComponent.
 */
#include "game/register_types.h"

#include "engine/core/registry.h"
#include "game/level/end_season_script.h"
#include "game/level/hint.h"
#include "game/level/level.h"
#include "game/level/level_group.h"
#include "game/level/level_manager.h"
#include "game/level/level_states.h"
#include "game/level/levels_data_c.h"
#include "game/level/main_d_control.h"
#include "game/level/star_level.h"
#include "game/level/win_menu_manager.h"

namespace marbo::game {

void RegisterLevelTypes() {
    // The base Level is registered in its own right, ahead of StarLevel, which derives from it.
    TypeRegistry::RegisterAsset<Level>();
    TypeRegistry::RegisterAsset<StarLevel>();
    TypeRegistry::RegisterAsset<Hint>();
    TypeRegistry::RegisterAsset<LevelGroup>();
    TypeRegistry::RegisterComponent<LevelsDataC>();
    TypeRegistry::RegisterComponent<MainDControl>();
    TypeRegistry::RegisterComponent<LevelStates>();
    TypeRegistry::RegisterComponent<LevelManager>();
    TypeRegistry::RegisterComponent<WinMenuManager>();
    TypeRegistry::RegisterComponent<EndSeasonScript>();
}

}  // namespace marbo::game

#include "game/game_setup.h"

#include "engine/core/registry.h"
#include "game/board/board_generator.h"
#include "game/core/hint.h"
#include "game/core/level.h"
#include "game/core/level_group.h"
#include "game/core/level_manager.h"
#include "game/core/level_states.h"
#include "game/core/levels_data_c.h"
#include "game/core/main_d_control.h"
#include "game/core/star_level.h"
#include "game/core/win_menu_manager.h"
#include "game/save/resource_manager.h"

namespace marbo::game {

void RegisterGameTypes() {
    RegisterBoardGenerator();
    TypeRegistry::RegisterAsset<Level>();
    TypeRegistry::RegisterAsset<StarLevel>();
    TypeRegistry::RegisterAsset<Hint>();
    TypeRegistry::RegisterAsset<LevelGroup>();
    TypeRegistry::RegisterComponent<LevelsDataC>();
    TypeRegistry::RegisterComponent<MainDControl>();
    TypeRegistry::RegisterComponent<LevelStates>();
    TypeRegistry::RegisterComponent<LevelManager>();
    TypeRegistry::RegisterComponent<WinMenuManager>();
    TypeRegistry::RegisterComponent<ResourceManager>();
}

}  // namespace marbo::game

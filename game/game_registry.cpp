#include "game/game_setup.h"

#include "engine/core/registry.h"
#include "game/board/board_generator.h"
#include "game/core/buttoms_code.h"
#include "game/core/camera_follow.h"
#include "game/core/end_sakoo.h"
#include "game/core/end_season_script.h"
#include "game/core/hint.h"
#include "game/core/hint_menu.h"
#include "game/core/level.h"
#include "game/core/level_group.h"
#include "game/core/level_manager.h"
#include "game/core/level_states.h"
#include "game/core/levels_data_c.h"
#include "game/core/main_d_control.h"
#include "game/core/message_manager.h"
#include "game/core/move_state_monitor.h"
#include "game/core/number_monitor.h"
#include "game/core/platforms.h"
#include "game/core/player_control.h"
#include "game/core/player_effect.h"
#include "game/core/player_jump_dotween.h"
#include "game/core/player_move.h"
#include "game/core/puse_menu.h"
#include "game/core/skip_level_button.h"
#include "game/core/star_level.h"
#include "game/core/timer.h"
#include "game/core/win_menu_manager.h"
#include "game/mechanics/background_music.h"
#include "game/mechanics/diamond.h"
#include "game/menus/auto_scroll.h"
#include "game/menus/button_menu.h"
#include "game/menus/buttoms.h"
#include "game/menus/cafe_intent.h"
#include "game/menus/load_scene_button.h"
#include "game/menus/on_drag.h"
#include "game/menus/setting.h"
#include "game/menus/start_screen_manager.h"
#include "game/menus/cube.h"
#include "game/menus/cube_factory.h"
#include "game/menus/cube_group.h"
#include "game/menus/cube_item.h"
#include "game/menus/cube_item_label.h"
#include "game/menus/initialize_player.h"
#include "game/menus/item_grid.h"
#include "game/menus/level_auto_scroller.h"
#include "game/menus/shop_m.h"
#include "game/menus/star_level_factory.h"
#include "game/menus/star_level_item.h"
#include "game/menus/star_level_item_label.h"
#include "game/modes/modes_setup.h"
#include "game/save/convert_menu.h"
#include "game/save/diamond_monitor.h"
#include "game/save/energy_monitor.h"
#include "game/save/extra_diamond_content.h"
#include "game/save/first_run.h"
#include "game/save/periodic_energy_bonus.h"
#include "game/save/resource_manager.h"
#include "game/save/update_initializer.h"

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
    TypeRegistry::RegisterComponent<buttomsCode>();
    TypeRegistry::RegisterComponent<PuseMenu>();
    TypeRegistry::RegisterComponent<MoveStateMonitor>();
    TypeRegistry::RegisterComponent<HintMenu>();
    TypeRegistry::RegisterComponent<SkipLevelButton>();
    TypeRegistry::RegisterComponent<MessageManager>();
    TypeRegistry::RegisterComponent<Timer>();
    TypeRegistry::RegisterComponent<NumberMonitor>();
    TypeRegistry::RegisterComponent<PlayerJumpDotween>();
    TypeRegistry::RegisterComponent<PlayerControl>();
    TypeRegistry::RegisterComponent<PlayerEffect>();
    TypeRegistry::RegisterComponent<CameraFollow>();
    TypeRegistry::RegisterComponent<Platforms>();
    TypeRegistry::RegisterComponent<playerMove>();
    TypeRegistry::RegisterComponent<EndSakoo>();
    TypeRegistry::RegisterComponent<EndSeasonScript>();
    TypeRegistry::RegisterComponent<BackgroundMusic>();
    TypeRegistry::RegisterComponent<diamond>();
    TypeRegistry::RegisterAsset<Cube>();
    TypeRegistry::RegisterAsset<CubeGroup>();
    TypeRegistry::RegisterComponent<StarLevelItemLabel>();
    TypeRegistry::RegisterComponent<StarLevelItem>();
    TypeRegistry::RegisterComponent<StarLevelFactory>();
    TypeRegistry::RegisterComponent<LevelAutoScroller>();
    TypeRegistry::RegisterComponent<CubeItemLabel>();
    TypeRegistry::RegisterComponent<CubeItem>();
    TypeRegistry::RegisterComponent<CubeFactory>();
    TypeRegistry::RegisterComponent<ShopM>();
    TypeRegistry::RegisterComponent<InitializePlayer>();
    TypeRegistry::RegisterComponent<PeriodicEnergyBonus>();
    TypeRegistry::RegisterComponent<EnergyMonitor>();
    TypeRegistry::RegisterComponent<DiamondMonitor>();
    TypeRegistry::RegisterComponent<ConvertMenu>();
    TypeRegistry::RegisterComponent<ExtraDiamondContent>();
    TypeRegistry::RegisterComponent<UpdateInitializer>();
    TypeRegistry::RegisterComponent<FirstRun>();
    TypeRegistry::RegisterComponent<StartScreenManager>();
    TypeRegistry::RegisterComponent<buttonMenu>();
    TypeRegistry::RegisterComponent<LoadSceneButton>();
    TypeRegistry::RegisterComponent<AutoScroll>();
    TypeRegistry::RegisterComponent<OnDrag>();
    TypeRegistry::RegisterComponent<buttoms>();
    TypeRegistry::RegisterComponent<CafeIntent>();
    TypeRegistry::RegisterComponent<Setting>();
    TypeRegistry::RegisterComponent<ItemGrid>();
    RegisterModesTypes();
}

}  // namespace marbo::game

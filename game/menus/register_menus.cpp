/*
 * Makes the menu components known to the engine's type registry, one call for each class. The
 * class is passed as a template argument, so its header has to be among the includes above. The
 * calls take no values and return nothing that is used here, so no data passes from one to the
 * next. A component added to this list needs both its include and its own call.
 */
#include "engine/core/registry.h"
#include "game/menus/auto_scroll.h"
#include "game/menus/buttoms.h"
#include "game/menus/button_menu.h"
#include "game/menus/cafe_intent.h"
#include "game/menus/controls_page.h"
#include "game/menus/cube_factory.h"
#include "game/menus/cube_item.h"
#include "game/menus/cube_item_label.h"
#include "game/menus/item_grid.h"
#include "game/menus/level_auto_scroller.h"
#include "game/menus/load_scene_button.h"
#include "game/menus/menu_rest.h"
#include "game/menus/motion_rest.h"
#include "game/menus/on_drag.h"
#include "game/menus/setting.h"
#include "game/menus/shop_m.h"
#include "game/menus/show_with_page.h"
#include "game/menus/star_level_factory.h"
#include "game/menus/star_level_item.h"
#include "game/menus/star_level_item_label.h"
#include "game/menus/start_screen_manager.h"
#include "game/register_types.h"

namespace marbo::game {

void RegisterMenusTypes() {
    TypeRegistry::RegisterComponent<StarLevelItemLabel>();
    TypeRegistry::RegisterComponent<ShowWithPage>();
    TypeRegistry::RegisterComponent<MotionRest>();
    TypeRegistry::RegisterComponent<MenuRest>();
    TypeRegistry::RegisterComponent<StarLevelItem>();
    TypeRegistry::RegisterComponent<StarLevelFactory>();
    TypeRegistry::RegisterComponent<LevelAutoScroller>();
    TypeRegistry::RegisterComponent<CubeItemLabel>();
    TypeRegistry::RegisterComponent<CubeItem>();
    TypeRegistry::RegisterComponent<CubeFactory>();
    TypeRegistry::RegisterComponent<ShopM>();
    TypeRegistry::RegisterComponent<StartScreenManager>();
    // The template argument has to match the class name exactly, and a few of these, such as this
    // one and buttoms, begin with a small letter.
    TypeRegistry::RegisterComponent<buttonMenu>();
    TypeRegistry::RegisterComponent<LoadSceneButton>();
    TypeRegistry::RegisterComponent<AutoScroll>();
    TypeRegistry::RegisterComponent<OnDrag>();
    TypeRegistry::RegisterComponent<buttoms>();
    TypeRegistry::RegisterComponent<CafeIntent>();
    TypeRegistry::RegisterComponent<Setting>();
    TypeRegistry::RegisterComponent<ControlsPage>();
    TypeRegistry::RegisterComponent<ItemGrid>();
}

}  // namespace marbo::game

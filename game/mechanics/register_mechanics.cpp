/*
 * Hands the mechanics' component classes to the type registry in one straight run of calls, then
 * lets two further functions add the plate types and the block and scenery types. The class is
 * given as a template argument, so the header declaring it has to be included above.
 */
#include "game/register_types.h"

#include "engine/core/registry.h"
#include "game/mechanics/background_music.h"
#include "game/mechanics/blocks_and_scenery_types.h"
#include "game/mechanics/bridge.h"
#include "game/mechanics/can_go_in_or_not.h"
#include "game/mechanics/diamond.h"
#include "game/mechanics/easter_egg_portal.h"
#include "game/mechanics/end_sakoo.h"
#include "game/mechanics/go_center.h"
#include "game/mechanics/next_pos.h"
#include "game/mechanics/player_colid_check_level1.h"
#include "game/mechanics/portal.h"
#include "game/mechanics/plate_types.h"
#include "game/mechanics/pusher_lvl2.h"
#include "game/mechanics/pusher_lvl7.h"
#include "game/mechanics/random_shoot.h"
#include "game/mechanics/red_or_green.h"
#include "game/mechanics/shahab.h"
#include "game/mechanics/wife_colider.h"
#include "game/mechanics/wifes_fly.h"
#include "game/mechanics/blade_trap.h"
#include "game/mechanics/cube_hiding_trap.h"
#include "game/mechanics/cube_loop_trap.h"
#include "game/mechanics/cube_movabel_trap.h"
#include "game/mechanics/cube_no_trap.h"
#include "game/mechanics/cude_killer.h"
#include "game/mechanics/expo_lvl6.h"
#include "game/mechanics/level_random.h"
#include "game/mechanics/lvl6_cubes.h"
#include "game/mechanics/move_and_back_lvl5.h"
#include "game/mechanics/trap_level1.h"

namespace marbo::game {

// Nothing records that this has run, so a second call would issue all the registrations again. No
// result is checked either; the calls simply follow one another.
void RegisterMechanicsTypes() {
    TypeRegistry::RegisterComponent<EndSakoo>();
    TypeRegistry::RegisterComponent<BackgroundMusic>();
    TypeRegistry::RegisterComponent<diamond>();
    TypeRegistry::RegisterComponent<bridge>();
    TypeRegistry::RegisterComponent<CanGoInOrNot>();
    TypeRegistry::RegisterComponent<easterEggPortal>();
    TypeRegistry::RegisterComponent<GoCenter>();
    TypeRegistry::RegisterComponent<NextPos>();
    TypeRegistry::RegisterComponent<playerColidCheckLevel1>();
    TypeRegistry::RegisterComponent<portal>();
    TypeRegistry::RegisterComponent<pusherLvl2>();
    TypeRegistry::RegisterComponent<pusherLvl7>();
    // RandomShoot launches copies of an object that carries Shahab, so a scene with the launcher
    // uses both this registration and the one for Shahab.
    TypeRegistry::RegisterComponent<RandomShoot>();
    TypeRegistry::RegisterComponent<redOrGreen>();
    TypeRegistry::RegisterComponent<Shahab>();
    TypeRegistry::RegisterComponent<WifeColider>();
    TypeRegistry::RegisterComponent<WifesFly>();
    TypeRegistry::RegisterComponent<trapLevel1>();
    TypeRegistry::RegisterComponent<BladeTrap>();
    TypeRegistry::RegisterComponent<cudeKiller>();
    TypeRegistry::RegisterComponent<CubeHidingTrap>();
    TypeRegistry::RegisterComponent<CubeLoopTrap>();
    TypeRegistry::RegisterComponent<CubeMovabelTrap>();
    TypeRegistry::RegisterComponent<CubeNoTrap>();
    TypeRegistry::RegisterComponent<MoveAndBacklvl5>();
    TypeRegistry::RegisterComponent<lvl6Cubes>();
    TypeRegistry::RegisterComponent<expoLvl6>();
    // This names a component class, not the C library function random: lookup starts in the
    // enclosing namespaces and stops at the class before it reaches the global scope.
    TypeRegistry::RegisterComponent<random>();
    // Types belonging to these two groups are left out of the list above, so look in these
    // functions before adding one of them here.
    RegisterPlateTypes();
    RegisterBlocksAndSceneryTypes();
}

}  // namespace marbo::game

/*
 * Gathers the component classes of both endless runs into one registration call, which has to come
 * before a scene that uses them is loaded.
 */
#include "game/register_types.h"

#include "engine/core/registry.h"
#include "game/modes/fly_cube.h"
#include "game/modes/infi_by_colide.h"
#include "game/modes/infi_cube.h"
#include "game/modes/infi_diamond.h"
#include "game/modes/infi_game_varibels.h"
#include "game/modes/infi_game_varibels_lvl2.h"
#include "game/modes/infi_lvl2_tow_way.h"
#include "game/modes/infi_player.h"
#include "game/modes/infin_2_cube_code.h"
#include "game/modes/text_lvl_infi2.h"
#include "game/modes/timer_infinit_lvl.h"

namespace marbo::game {

void RegisterModesTypes() {
    // The template argument alone selects the type, so a new component needs its header included
    // above and its own line here.
    TypeRegistry::RegisterComponent<InfiGameVaribels>();
    TypeRegistry::RegisterComponent<infiPlayer>();
    TypeRegistry::RegisterComponent<infiByColide>();
    TypeRegistry::RegisterComponent<infiCube>();
    TypeRegistry::RegisterComponent<flyCube>();
    TypeRegistry::RegisterComponent<InfiDiamond>();
    TypeRegistry::RegisterComponent<TimerInfinitLvl>();
    // The fork run's own types start here; it also relies on InfiGameVaribels and infiPlayer,
    // which both runs share.
    TypeRegistry::RegisterComponent<InfiGameVaribelsLvl2>();
    TypeRegistry::RegisterComponent<Infin_2_CubeCode>();
    TypeRegistry::RegisterComponent<InfiLvl2TowWay>();
    TypeRegistry::RegisterComponent<TextLvlInfi2>();
}

}  // namespace marbo::game

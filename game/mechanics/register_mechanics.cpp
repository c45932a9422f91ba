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

namespace marbo::game {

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
    TypeRegistry::RegisterComponent<RandomShoot>();
    TypeRegistry::RegisterComponent<redOrGreen>();
    TypeRegistry::RegisterComponent<Shahab>();
    TypeRegistry::RegisterComponent<WifeColider>();
    TypeRegistry::RegisterComponent<WifesFly>();
    RegisterPlateTypes();
    RegisterBlocksAndSceneryTypes();
}

}  // namespace marbo::game

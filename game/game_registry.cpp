/*
 * Gathers the registration functions of the game's modules into one call; a new module's function
 * has to be added here for its types to be registered with the rest.
 */
#include "game/game_setup.h"

#include "game/register_types.h"

namespace marbo::game {

void RegisterGameTypes() {
    RegisterSaveTypes();
    RegisterSkinsTypes();
    RegisterBoardTypes();
    RegisterCubeTypes();
    RegisterLevelTypes();
    RegisterHudTypes();
    RegisterMechanicsTypes();
    RegisterStartupTypes();
    RegisterMenusTypes();
    RegisterModesTypes();
    RegisterOnlineTypes();
    RegisterTextTypes();
    RegisterTutorialTypes();
    RegisterAdsTypes();
    RegisterAttributionTypes();
}

}  // namespace marbo::game
